#include "run/LdviewLog.h"

#include <filesystem>

namespace kestrum {

LdviewLog::LdviewLog(const std::string& path) : path_(path) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    file_.open(path, std::ios::binary | std::ios::trunc);
}

}  // namespace kestrum
