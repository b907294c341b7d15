#include "app/Console.h"

#include <QCoreApplication>

#include "catalogue/TextDecoding.h"

namespace kestrum {

namespace {

using Clock = std::chrono::steady_clock;

// Often enough to look live, seldom enough to cost nothing on a long stage.
constexpr auto kShowInterval = std::chrono::milliseconds(50);
constexpr auto kEventInterval = std::chrono::milliseconds(20);

const char* StageName(ProgressBar bar) {
    switch (bar) {
        case ProgressBar::Listing: return "Listing";
        case ProgressBar::Index: return "Index";
        case ProgressBar::Pages: return "Pages";
        case ProgressBar::Pictures: return "Pictures";
    }
    return "";
}

// A stage name padded to one width, so the counts line up from stage to stage.
std::string StageColumn(ProgressBar bar) {
    std::string name = StageName(bar);
    name.resize(10, ' ');
    return name;
}

// The window's messages hold blank lines and a "\n\r" line break; a terminal
// wants plain lines.
std::string PlainLines(std::string text) {
    for (std::size_t at; (at = text.find('\r')) != std::string::npos;) text.erase(at, 1);
    return text;
}

}  // namespace

Console::Console(std::ostream& out, std::ostream& err, bool showProgress, bool quiet)
    : out_(out), err_(err), showProgress_(showProgress), quiet_(quiet) {}

void Console::PrepareBar(ProgressBar) { EndProgressLine(); }

void Console::ResetBars() { EndProgressLine(); }

void Console::Advance(ProgressBar bar, long done, long total, std::string_view item) {
    if (!showProgress_) return;
    const Clock::time_point now = Clock::now();
    if (done < total && now - lastShown_ < kShowInterval) return;
    lastShown_ = now;
    // "\r" returns to the line's start, ESC [K clears what a longer line left.
    err_ << '\r' << StageColumn(bar) << done << '/' << total << "  " << ShownText(item) << "\x1b[K";
    err_.flush();
    progressLineOpen_ = true;
}

void Console::ProcessEvents() {
    const Clock::time_point now = Clock::now();
    if (now - lastEvents_ >= kEventInterval) {
        QCoreApplication::processEvents();
        lastEvents_ = now;
    }
    if (stopRequested_) throw RunStopped{};
}

void Console::Show(const std::string&, const std::string& text, MessageIcon icon) {
    EndProgressLine();
    // The closing message is the one without an icon.
    if (icon == MessageIcon::None) {
        if (!quiet_) out_ << PlainLines(text) << '\n' << std::flush;
        return;
    }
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

void Console::EndProgressLine() {
    if (!progressLineOpen_) return;
    err_ << '\n';
    err_.flush();
    progressLineOpen_ = false;
}

int ExitStatus(RunOutcome outcome) {
    switch (outcome) {
        case RunOutcome::Completed: return 0;
        case RunOutcome::Refused:
        case RunOutcome::Failed: return 1;
        case RunOutcome::PicturesFailed: return 3;
        case RunOutcome::Stopped: return 130;
    }
    return 1;
}

}  // namespace kestrum
