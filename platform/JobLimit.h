#pragma once

namespace kestrum {

// The most models whose pictures are rendered at once. Each LDView run holds
// three open files in Kestrum (its output, its process handle, the event loop
// of the thread that waits for it); with a margin for the files the run
// writes meanwhile, the open-file limit bounds them. Beyond a few dozen, more
// at once gains nothing on any machine and only costs memory.
int MostJobsAtOnce();

// Raises this process's open-file limit to the most it may have, so that the
// limit bounds the jobs as little as it can.
void RaiseOpenFileLimit();

}  // namespace kestrum
