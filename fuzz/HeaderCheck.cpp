#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "catalogue/HeaderReader.h"
#include "catalogue/LineReader.h"
#include "catalogue/ModelText.h"
#include "catalogue/Utf8Text.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzTargets.h"

namespace kestrum::fuzz {

namespace {

// The input as a model file that the readers open by path like any other. It
// lives in memory, so a fuzzer's many inputs cost no disk writes.
class MemoryFile {
public:
    explicit MemoryFile(std::string_view bytes) : fd_(::memfd_create("model.mpd", MFD_CLOEXEC)) {
        if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "memfd_create");
        for (std::size_t written = 0; written < bytes.size();) {
            const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
            if (n < 0) throw std::system_error(errno, std::generic_category(), "write");
            written += static_cast<std::size_t>(n);
        }
    }
    ~MemoryFile() { ::close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    int fd_;
};

std::vector<std::string> LinesOfFile(const std::string& path) {
    LineReader reader(path);
    std::vector<std::string> lines;
    std::string line;
    while (reader.NextLine(line)) lines.push_back(line);
    return lines;
}

// What the line reader must give, worked out byte by byte: LF, CR LF and a
// lone CR each end a line, a last line needs no line end, and a line keeps
// no more than LineReader::kLongestLine bytes.
std::vector<std::string> ExpectedLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::string line;
    bool lineOpen = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            if (line.size() < LineReader::kLongestLine) line += c;
            lineOpen = true;
            continue;
        }
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        lines.push_back(std::move(line));
        line.clear();
        lineOpen = false;
    }
    if (lineOpen) lines.push_back(std::move(line));
    return lines;
}

void ExpectShowable(const std::string& value) {
    Expect(IsValidUtf8(value), "a header value is valid UTF-8");
    Expect(value.find_first_of("\r\n") == std::string::npos, "a header value holds no line end");
}

void ExpectTrimmed(const std::string& value) {
    Expect(value.empty() || (value.front() != ' ' && value.back() != ' '),
           "the author and the Peeron reference have no space at either end");
}

}  // namespace

void CheckHeaderReader(std::string_view input) {
    const MemoryFile file(input);
    const std::string path = file.Path();
    Expect(LinesOfFile(path) == ExpectedLines(input), "the line reader splits at LF, CR LF and lone CR");

    const ModelHeader header = ReadModelHeader(path);
    Expect(header.title == ReadModelName(path), "the one-pass title equals ReadModelName's");
    Expect(header.author == ReadAuthor(path), "the one-pass author equals ReadAuthor's");
    Expect(header.peeron == ReadPeeron(path), "the one-pass Peeron reference equals ReadPeeron's");
    for (const std::string* value : {&header.title, &header.author, &header.peeron}) ExpectShowable(*value);
    ExpectTrimmed(header.author);
    ExpectTrimmed(header.peeron);

    std::string_view firstByte = input;
    if (firstByte.starts_with("\xEF\xBB\xBF")) firstByte.remove_prefix(3);
    if (!firstByte.starts_with('0'))
        Expect(header.title.empty() && header.author.empty() && header.peeron.empty(),
               "a file whose first line does not start with 0 has no header values");
}

}  // namespace kestrum::fuzz
