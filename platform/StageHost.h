#pragma once

#include <string_view>

namespace kestrum {

// Thrown out of StageHost::ProcessEvents when the run is to stop (the window
// is closing, the program was asked to end), so that the run ends between
// two files and nothing is left half-written.
struct RunStopped {};

// The four progress bars of the main window, one per stage.
enum class ProgressBar { Listing, Index, Pages, Pictures };

// What a long stage may ask of the window that runs it.
class StageHost {
public:
    virtual ~StageHost() = default;
    // A stage has done `done` of its `total` steps, the last one on `item`
    // (a model's name, a year).
    virtual void Advance(ProgressBar bar, long done, long total, std::string_view item) = 0;
    // Lets the window repaint between two steps of a stage. It may end the
    // run instead by throwing RunStopped out of the stage; a stage therefore
    // calls it only between two whole files, never while one is half-written.
    virtual void ProcessEvents() = 0;
};

}  // namespace kestrum
