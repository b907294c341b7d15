#pragma once

namespace kestrum::snapshot {

// Has the C library hand out this program's memory from a heap the system backs with large pages
// where it lends them, and keep what is freed for the next use instead of giving it back. To be
// called once, first thing, by the program itself.
//
// A picture of a large set gathers and smooths hundreds of parts in a few hundred milliseconds,
// touching tens of megabytes once or twice each. In pages of 4 KB the system is interrupted for
// every one of them, which in a virtual machine costs microseconds a time: about a third of such a
// run went to it. The program runs for a second at most and exits, so memory it keeps until then
// costs nothing.
void ServeHeapFromLargePages();

}  // namespace kestrum::snapshot
