#include "console/TerminalMessages.h"

namespace kestrum {

namespace {

// The window's messages hold blank lines and a "\n\r" line break; a terminal
// wants plain lines.
std::string PlainLines(std::string text) {
    for (std::size_t at; (at = text.find('\r')) != std::string::npos;) text.erase(at, 1);
    return text;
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
