#include "console/TerminalMessages.h"

#include "catalogue/ModelText.h"

namespace kestrum {

namespace {

// The window's messages hold blank lines and a "\n\r" line break; a terminal
// wants plain lines. Each line passes through ShownText: a model file's name
// in a message may hold bytes that would drive the terminal.
std::string PlainLines(std::string text) {
    for (std::size_t at; (at = text.find('\r')) != std::string::npos;) text.erase(at, 1);
    std::string shown;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        shown += ShownText(std::string_view(text).substr(start, end - start));
        if (end < text.size()) shown += '\n';
        start = end + 1;
    }
    return shown;
}

}  // namespace

TerminalMessages::TerminalMessages(std::ostream& out, std::ostream& err, bool quiet, TerminalProgress& progress)
    : out_(out), err_(err), quiet_(quiet), progress_(progress) {}

void TerminalMessages::Show(const std::string&, const std::string& text, MessageIcon) {
    progress_.EndLine();
    std::string line;
    for (const char c : PlainLines(text) + '\n') {
        if (c != '\n') {
            line += c;
        } else if (!line.empty()) {
            err_ << "kestrum: " << line << '\n';
            line.clear();
        }
    }
    err_.flush();
}

void TerminalMessages::ShowClosingMessage(const std::string&, const std::string& text) {
    progress_.EndLine();
    if (!quiet_) out_ << PlainLines(text) << '\n' << std::flush;
}

}  // namespace kestrum
