#pragma once

#include <ostream>
#include <string>

#include "console/TerminalProgress.h"
#include "platform/MessageBoxes.h"

namespace kestrum {

// The messages of a run from the command line. The closing message is the
// run's result and goes to standard output (unless quiet); every other
// message goes to standard error, each line prefixed "kestrum: ".
class TerminalMessages : public MessageBoxes {
public:
    TerminalMessages(std::ostream& out, std::ostream& err, bool quiet, TerminalProgress& progress);

    void Show(const std::string& title, const std::string& text, MessageIcon icon) override;
    void ShowClosingMessage(const std::string& title, const std::string& text) override;

private:
    std::ostream& out_;
    std::ostream& err_;
    bool quiet_;
    TerminalProgress& progress_;
};

}  // namespace kestrum
