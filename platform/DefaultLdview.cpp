#include "platform/DefaultLdview.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileSystem.h"

namespace kestrum {

namespace {

bool IsProgram(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The first folder of the PATH that holds `name` as a program. Only absolute
// folders count: an empty entry, "." or a relative one means the working
// folder, where anyone who may write there could plant a program that root,
// running from cron, would start.
std::string FindOnPath(std::string_view path, const std::string& name) {
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t colon = std::min(path.find(':', start), path.size());
        const std::string folder(path.substr(start, colon - start));
        start = colon + 1;
        if (!folder.starts_with('/')) continue;
        if (const std::string candidate = JoinPath(folder, name); IsProgram(candidate)) return candidate;
    }
    return {};
}

}  // namespace

std::string FindDefaultLdview(const char* pathVariable, const std::string& programFolder) {
    if (pathVariable)
        for (const char* name : {"LDView", "ldview"})
            if (std::string found = FindOnPath(pathVariable, name); !found.empty()) return found;
    const std::string standIn = JoinPath(programFolder, "kestrum-snapshot");
    return !programFolder.empty() && IsProgram(standIn) ? standIn : std::string();
}

std::string RunningProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

}  // namespace kestrum
