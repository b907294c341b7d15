/*
 * Reports a command-line run's work on the terminal. Dry-run listings of files to write and models
 * to render always go to standard output, while writes and LDView starts go to standard error only
 * with --verbose. Each call first ends any open progress line, so its text starts on a line of its
 * own.
 */
#include "console/TerminalJournal.h"

#include "catalogue/ModelText.h"

namespace kestrum {

TerminalJournal::TerminalJournal(std::ostream& out, std::ostream& err, bool verbose, TerminalProgress& progress)
    : out_(out), err_(err), verbose_(verbose), progress_(progress) {}

// Names pass through ShownText: a file name may hold bytes that would drive the terminal.
void TerminalJournal::FileWritten(const std::string& path) {
    if (!verbose_) return;
    progress_.EndLine();
    err_ << "kestrum: wrote " << ShownText(path) << '\n' << std::flush;
}

// Unlike FileWritten, this has no verbose check: the dry-run listing is always printed.
void TerminalJournal::FileToWrite(const std::string& path) {
    progress_.EndLine();
    out_ << ShownText(path) << '\n' << std::flush;
}

void TerminalJournal::LdviewStarting(const std::string& commandLine) {
    if (!verbose_) return;
    progress_.EndLine();
    err_ << "kestrum: $ " << ShownText(commandLine) << '\n' << std::flush;
}

void TerminalJournal::ModelToRender(const std::string& model, const std::string& status) {
    progress_.EndLine();
    out_ << "render " << ShownText(model) << " (" << status << ")\n" << std::flush;
}

}  // namespace kestrum
