#include "console/TerminalProgress.h"

#include <QCoreApplication>

#include "catalogue/ModelText.h"
#include "catalogue/Utf8Text.h"

namespace kestrum {

namespace {

using Clock = std::chrono::steady_clock;

// Often enough to look live, seldom enough to cost nothing on a long stage.
constexpr auto kShowInterval = std::chrono::milliseconds(50);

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

// The line cut to fit `columns` (at least a column short: writing the last one
// would wrap the line on some terminals).
std::string FittedLine(std::string line, int columns) {
    if (columns <= 1) return line;
    const auto fits = static_cast<std::size_t>(columns - 1);
    const std::size_t length = CharacterCount(line);
    return length <= fits ? line : std::string(DropLastCharacters(line, length - fits));
}

}  // namespace

TerminalProgress::TerminalProgress(std::ostream& err, bool showProgress, std::function<int()> columns)
    : err_(err), showProgress_(showProgress), columns_(std::move(columns)) {}

void TerminalProgress::PrepareBar(ProgressBar) { EndLine(); }

void TerminalProgress::ResetBars() { EndLine(); }

void TerminalProgress::Advance(ProgressBar bar, long done, long total, std::string_view item) {
    if (!showProgress_) return;
    const Clock::time_point now = Clock::now();
    // A stage's last count always shows, however soon it follows the one before.
    if (done < total && now - lastShown_ < kShowInterval) return;
    lastShown_ = now;
    const std::string line =
        StageColumn(bar) + std::to_string(done) + '/' + std::to_string(total) + "  " + ShownText(item);
    // "\r" returns to the line's start, ESC [K clears what a longer line left.
    err_ << '\r' << FittedLine(line, columns_ ? columns_() : 0) << "\x1b[K";
    err_.flush();
    lineOpen_ = true;
}

void TerminalProgress::ProcessEvents() {
    if (eventThrottle_.Due()) QCoreApplication::processEvents();
    if (stopRequested_) throw RunStopped{};
}

void TerminalProgress::EndLine() {
    if (!lineOpen_) return;
    err_ << '\n';
    err_.flush();
    lineOpen_ = false;
}

}  // namespace kestrum
