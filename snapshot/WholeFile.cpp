#include "snapshot/WholeFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace kestrum::snapshot {

WholeFile ReadWholeFile(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return {std::nullopt, "it is a folder"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, std::strerror(errno)};
    std::string text;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return {std::nullopt, "read error"};
    return {std::move(text), {}};
}

}  // namespace kestrum::snapshot
