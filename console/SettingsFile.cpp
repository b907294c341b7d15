/*
 * Checks a settings file named on the command line before it is used. The file is first looked at
 * with stat, so anything but a regular file is turned down without being opened. It is then opened
 * and scanned for a [PATH] or [LDVIEW] section header. The result is an errno text or a phrase, or
 * empty when the file can be used.
 */
#include "console/SettingsFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

#include "catalogue/Utf8Text.h"

namespace kestrum {

namespace {

// A settings file is a few hundred bytes; no need to read a large one to its end.
constexpr std::streamsize kLongestLine = 64 * 1024;
constexpr int kMostLines = 10'000;

bool HoldsKestrumSection(std::ifstream& in) {
    std::string line;
    for (int count = 0; count < kMostLines && std::getline(in, line); ++count) {
        // Overlong lines are skipped rather than compared. The scan also stops after kMostLines
        // lines, so a large file is never read to its end.
        if (line.size() > kLongestLine) continue;
        // Dropping a trailing '\r' lets a file with Windows line endings match too.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string_view section = TrimBlanks(line);
        if (section == "[PATH]" || section == "[LDVIEW]") return true;
    }
    return false;
}

}  // namespace

std::string SettingsFileProblem(const std::string& file) {
    struct stat info {};
    // A missing file, for example, reports the errno text for ENOENT.
    if (::stat(file.c_str(), &info) != 0) return std::strerror(errno);
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::strerror(errno);
    if (!HoldsKestrumSection(in)) return "holds no Kestrum settings";
    return {};
}

}  // namespace kestrum
