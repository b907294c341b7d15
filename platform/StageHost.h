#pragma once

namespace kestrum {

// The four progress bars of the main window, one per stage.
enum class ProgressBar { Listing, Index, Pages, Pictures };

// What a long stage may ask of the window that runs it.
class StageHost {
public:
    virtual ~StageHost() = default;
    // Sets a bar to a whole percentage, 0 to 100.
    virtual void SetProgress(ProgressBar bar, int percent) = 0;
    // Lets the window repaint between two steps of a stage. It may end the
    // run instead, by throwing out of the stage (the window is closing); a
    // stage therefore calls it only between two whole files, never while one
    // is half-written.
    virtual void ProcessEvents() = 0;
};

}  // namespace kestrum
