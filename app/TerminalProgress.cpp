#include "app/TerminalProgress.h"

#include <QCoreApplication>

#include "catalogue/ModelText.h"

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

}  // namespace

TerminalProgress::TerminalProgress(std::ostream& err, bool showProgress) : err_(err), showProgress_(showProgress) {}

void TerminalProgress::PrepareBar(ProgressBar) { EndLine(); }

void TerminalProgress::ResetBars() { EndLine(); }

void TerminalProgress::Advance(ProgressBar bar, long done, long total, std::string_view item) {
    if (!showProgress_) return;
    const Clock::time_point now = Clock::now();
    // A stage's last count always shows, however soon it follows the one before.
    if (done < total && now - lastShown_ < kShowInterval) return;
    lastShown_ = now;
    // "\r" returns to the line's start, ESC [K clears what a longer line left.
    err_ << '\r' << StageColumn(bar) << done << '/' << total << "  " << ShownText(item) << "\x1b[K";
    err_.flush();
    lineOpen_ = true;
}

void TerminalProgress::ProcessEvents() {
    const Clock::time_point now = Clock::now();
    if (now - lastEvents_ >= kEventInterval) {
        QCoreApplication::processEvents();
        lastEvents_ = now;
    }
    if (stopRequested_) throw RunStopped{};
}

void TerminalProgress::EndLine() {
    if (!lineOpen_) return;
    err_ << '\n';
    err_.flush();
    lineOpen_ = false;
}

}  // namespace kestrum
