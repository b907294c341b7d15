/*
 * Starts the snapshot tool. It has the heap served from large pages, takes the arguments after the
 * program name, finds the part library from LDRAWDIR or HOME and the part cache from
 * XDG_CACHE_HOME or HOME, and exits with RunSnapshot's status.
 */
#include <cstdlib>
#include <iostream>

#include "snapshot/LargePageHeap.h"
#include "snapshot/PartCache.h"
#include "snapshot/PartLibrary.h"
#include "snapshot/SnapshotRun.h"

// kestrum-snapshot MODEL -SaveSnapshot=PICTURE.png [-SaveWidth=W] [-SaveHeight=H]
//                  [-DefaultZoom=Z] [-DefaultMatrix=a,b,c,d,e,f,g,h,i]
int main(int argc, char* argv[]) {
    kestrum::snapshot::ServeHeapFromLargePages();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto library = kestrum::snapshot::SearchLibrary(std::getenv("LDRAWDIR"), std::getenv("HOME"));
    const auto cache = kestrum::snapshot::PartCacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
    return kestrum::snapshot::RunSnapshot(arguments, library, std::cerr, cache);
}
