#pragma once

#include <chrono>

namespace kestrum {

// How often a waiting or working run lets the window take its events: often
// enough to repaint smoothly and hear a close at once, seldom enough that a
// stage of thousands of small steps spends nothing on it.
inline constexpr std::chrono::milliseconds kEventInterval{20};

// Says yes at most once per kEventInterval: called after every step of a
// stage, it lets the events through only every so often.
class EventThrottle {
public:
    bool Due() {
        const Clock::time_point now = Clock::now();
        if (now - last_ < kEventInterval) return false;
        last_ = now;
        return true;
    }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point last_{};
};

}  // namespace kestrum
