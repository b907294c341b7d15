#pragma once

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace kestrum {

// Exclusive locks on the folders a run writes, so that two runs never write
// one site at once (a nightly run from cron and the window, say). They are
// held until this object goes, and end with the process however it ends; a
// program the run starts does not inherit them.
class FolderLocks {
public:
    FolderLocks() = default;
    ~FolderLocks();
    FolderLocks(const FolderLocks&) = delete;
    FolderLocks& operator=(const FolderLocks&) = delete;

    // Locks `folder` unless this object holds it already (under any name).
    // Throws FileError(folder, "another Kestrum run is writing it") when
    // another run holds it. A folder that cannot be opened is passed over:
    // writing into it fails later with its own reason.
    void Lock(const std::string& folder);

private:
    std::vector<int> descriptors_;
    std::vector<std::pair<dev_t, ino_t>> held_;
};

}  // namespace kestrum
