#pragma once

#include <atomic>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Rounding.h"
#include "run/CreateRun.h"
#include "tests/support/FixedLongDate.h"
#include "tests/support/RecordingMessages.h"
#include "tests/support/TempDir.h"
#include "tests/support/TinyPng.h"

namespace kestrum::test {

// An LDView that writes a PNG of the size asked for at its -SaveSnapshot path, or cannot be started.
// Like the real starter, it may run in several threads at once.
class FakeLdview : public ProgramStarter {
public:
    ProgramRun Run(const std::string& program, const std::vector<std::string>& arguments,
                   const OutputSink& output) override {
        {
            const std::lock_guard lock(mutex_);
            programs.push_back(program);
        }
        ProgramRun run;
        run.started = startable;
        if (!startable) {
            run.error = "No such file or directory";
            return run;
        }
        if (beforeRun) beforeRun();
        output(prints);
        if (writesImages) std::ofstream(Option(arguments, "-SaveSnapshot="), std::ios::binary) << Png(arguments);
        return run;
    }
    void Stop() override { ++stops; }
    bool startable = true;
    std::atomic<int> stops = 0;
    bool writesImages = true;
    std::vector<std::string> programs;
    std::function<void()> beforeRun;
    std::string prints;  // what each run prints

private:
    std::mutex mutex_;
    static std::string Option(const std::vector<std::string>& arguments, const std::string& option) {
        for (const std::string& argument : arguments)
            if (argument.starts_with(option)) return argument.substr(option.size());
        return {};
    }
    // LDView draws 640 x 480 when given no size.
    static std::string Png(const std::vector<std::string>& arguments) {
        const std::string width = Option(arguments, "-SaveWidth="), height = Option(arguments, "-SaveHeight=");
        return TinyPng(width.empty() ? 640 : std::stoi(width), height.empty() ? 480 : std::stoi(height));
    }
};

// A window that records what a run does with its bars.
class RecordingHost : public RunHost {
public:
    void Advance(ProgressBar bar, long done, long total, std::string_view) override {
        events.push_back("set " + Name(bar) + " " + std::to_string(ProgressPercent(done, total)));
    }
    void ProcessEvents() override {
        if (onProcessEvents) onProcessEvents();
    }
    void PrepareBar(ProgressBar bar) override { events.push_back("prepare " + Name(bar)); }
    void ResetBars() override { events.push_back("reset"); }

    std::vector<std::string> events;
    std::function<void()> onProcessEvents;

private:
    static std::string Name(ProgressBar bar) {
        switch (bar) {
            case ProgressBar::Listing: return "listing";
            case ProgressBar::Index: return "index";
            case ProgressBar::Pages: return "pages";
            case ProgressBar::Pictures: return "pictures";
        }
        return "?";
    }
};

// A small collection: two models of 1989, one of 2005, one without a year.
inline void WriteCollection(const TempDir& dir, const std::string& folder = "models") {
    dir.Write(
        folder + "/6021-1-89.mpd",
        "0 FILE main.ldr\r\n0 Harbour Crane\r\n0 Author: Some Builder\r\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\r\n");
    dir.Write(folder + "/6022-1-89.mpd", "0 FILE main.ldr\n0 Crane Ship\n0 Author: Some Builder\n0 Peeron: 6022-1\n");
    dir.Write(folder + "/8860-1-05.mpd", "0 FILE main.ldr\n0 Car Chassis\n");
    dir.Write(folder + "/Town.mpd", "0 FILE main.ldr\n0 Town Square\n");
}

}  // namespace kestrum::test
