#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/ProgramStarter.h"

namespace kestrum::test {

// Plays LDView without starting anything: records each run and writes a
// small stand-in image at the -SaveSnapshot path, unless told to fail.
class RecordingProgramStarter : public ProgramStarter {
public:
    struct RecordedRun {
        std::string program;
        std::vector<std::string> arguments;
    };

    enum class Image { Written, Empty, None };

    // How a failing run ends, and what it leaves at the -SaveSnapshot path.
    struct Failure {
        ProgramRun outcome;
        Image image;
    };
    static Failure WritesNothing() { return {Started(), Image::None}; }
    static Failure WritesEmptyImage() { return {Started(), Image::Empty}; }
    static Failure ExitsWith(int code) {
        ProgramRun run = Started();
        run.exitCode = code;
        return {run, Image::Written};
    }
    static Failure Crashes() {
        ProgramRun run = Started();
        run.crashed = true;
        return {run, Image::Written};
    }
    static Failure CannotStart(const std::string& reason) {
        ProgramRun run;
        run.error = reason;
        return {run, Image::None};
    }

    ProgramRun Run(const std::string& program, const std::vector<std::string>& arguments) override {
        runs.push_back({program, arguments});
        const bool fails = failure && (failWhen.empty() || Mentions(arguments, failWhen));
        const Image image = fails ? failure->image : Image::Written;
        if (image != Image::None) WriteSnapshot(arguments, image == Image::Written ? "PNG" : "");
        return fails ? failure->outcome : Started();
    }

    std::vector<RecordedRun> runs;
    std::optional<Failure> failure;  // none: every run succeeds
    std::string failWhen;            // fail only runs with an argument containing this; empty: all runs

private:
    static ProgramRun Started() {
        ProgramRun run;
        run.started = true;
        return run;
    }

    static bool Mentions(const std::vector<std::string>& arguments, const std::string& text) {
        for (const std::string& argument : arguments)
            if (argument.find(text) != std::string::npos) return true;
        return false;
    }

    // Like LDView, writes nothing when the folder is missing.
    static void WriteSnapshot(const std::vector<std::string>& arguments, const std::string& bytes) {
        const std::string option = "-SaveSnapshot=";
        for (const std::string& argument : arguments)
            if (argument.rfind(option, 0) == 0)
                std::ofstream(argument.substr(option.size()), std::ios::binary | std::ios::trunc) << bytes;
    }
};

}  // namespace kestrum::test
