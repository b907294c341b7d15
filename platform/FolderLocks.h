#pragma once

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace kestrum {

// Exclusive locks on the folders a run writes, so that two runs never write
// one site at once (a nightly run from cron and the window, say). A folder is
// locked through the file "lock" in its hidden state folder, made with mode
// 0660 less the umask: only those who may write the site can open it, so a
// user who can merely read the site cannot hold a run off, while keepers who
// share it through its group can both take it. The locks are held until this
// object goes, and end with the process however it ends; a program the run
// starts does not inherit them.
class FolderLocks {
public:
    FolderLocks() = default;
    ~FolderLocks();
    FolderLocks(const FolderLocks&) = delete;
    FolderLocks& operator=(const FolderLocks&) = delete;

    // Locks `folder` unless this object holds it already (under any name).
    // With `create`, the state folder and the lock file are made where they
    // are missing; without it (a dry run, which makes nothing), a folder
    // without a lock file is passed over. Throws FileError(folder, "another
    // Kestrum run is writing it") when another run holds it, and FileError
    // naming the lock file when it cannot be made or opened, or is no regular
    // file (never waiting on a FIFO put there).
    void Lock(const std::string& folder, bool create);

private:
    std::vector<int> descriptors_;
    std::vector<std::pair<dev_t, ino_t>> held_;
};

}  // namespace kestrum
