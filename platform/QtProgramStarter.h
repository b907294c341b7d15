#pragma once

#include "platform/ProgramStarter.h"

namespace kestrum {

// Starts programs through QProcess, with the argument list as it is (no
// shell), and waits in a local event loop that lets the windows repaint but
// takes no keyboard or mouse input. The program's output goes to Kestrum's
// own standard output and error; it reads nothing from standard input.
class QtProgramStarter : public ProgramStarter {
public:
    ProgramRun Run(const std::string& program, const std::vector<std::string>& arguments) override;
};

}  // namespace kestrum
