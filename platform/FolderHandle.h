#pragma once

#include <dirent.h>

#include <memory>

namespace kestrum {

// An open folder listing that is closed however the code that reads it ends.
struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};
using FolderHandle = std::unique_ptr<DIR, FolderCloser>;

}  // namespace kestrum
