#include "catalogue/ModelScan.h"

#include "catalogue/FileDate.h"
#include "catalogue/HeaderReader.h"
#include "catalogue/LineReader.h"
#include "catalogue/ModelSort.h"
#include "catalogue/ModelTitle.h"
#include "catalogue/Utf8Text.h"
#include "platform/FileSystem.h"
#include "platform/FolderHandle.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrum {

namespace {

// The dot before "mpd" is not tested: "samplempd" is a model file too.
bool EndsInMpd(std::string_view name) { return EndsWithIgnoringCase(name, "mpd"); }

// Drafts and parts of models: named in the closing message, never read.
bool EndsInLdr(std::string_view name) { return name.size() > 4 && EndsWithIgnoringCase(name, ".ldr"); }

std::int64_t Nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

bool HasKey(std::string_view name) { return CharacterCount(TrimBlanks(name)) > 4; }

ModelPtr MakeModel(std::string name, std::string path, const struct stat& info, ModelHeader header,
                   const SetYears& setYears) {
    auto model = std::make_shared<cls_LDrawModel>();
    model->strMPDFileName = GetModelFileName(name);
    model->strModelName = ModelTitle(std::move(header.title), model->strMPDFileName);
    model->strAuthor = std::move(header.author);
    model->strPeeron = std::move(header.peeron);
    model->strMPDFileDate = FormatFileDate(info.st_mtim.tv_sec);
    model->strMPDFile = std::move(name);
    model->strMPDFileSize = std::to_string(info.st_size);
    model->strMPDFilePath = std::move(path);
    model->SetYear = setYears.YearOf(SetNumberFromName(model->strMPDFileName)).value_or(0);
    model->identity = {info.st_size, Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim)};
    return model;
}

// The listing tells a plain file from anything else. A symbolic link, or an
// entry the listing gives no type for, is looked up first (the look-up follows
// the link), so that a folder or a pipe is never opened. A link that leads
// nowhere, or round in a loop, is no model file either.
bool IsRegularFile(int folderFd, const dirent& entry, const std::string& path) {
    if (entry.d_type == DT_REG) return true;
    struct stat info {};
    if (::fstatat(folderFd, entry.d_name, &info, 0) == 0) return S_ISREG(info.st_mode);
    if (errno == ENOENT || errno == ELOOP) return false;
    throw FileError(path, std::strerror(errno));
}

// Opens the file once: its size and time come from the open file, its header
// from the first lines. Nothing when the entry turned into something other
// than a regular file since it was listed; O_NONBLOCK keeps a pipe that took
// its place from holding up the open.
ModelPtr ReadModel(int folderFd, std::string name, std::string path, const SetYears& setYears) {
    const int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw FileError(path, std::strerror(errno));
    LineReader lines(fd, path);
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw FileError(path, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return nullptr;
    ModelHeader header = ReadModelHeader(lines);
    return MakeModel(std::move(name), std::move(path), info, std::move(header), setYears);
}

// The next entry of the listing, or nothing at its end.
const dirent* NextEntry(DIR* folder, const std::string& mpdPath) {
    errno = 0;
    const dirent* entry = ::readdir(folder);
    if (entry) return entry;
    if (errno != 0) throw FileError(mpdPath, std::strerror(errno));
    return nullptr;
}

}  // namespace

std::string GetModelFileName(const std::string& fileName) {
    return std::string(DropLastCharacters(TrimBlanks(fileName), 4));
}

ModelFolder ScanModels(const std::string& mpdPath, const SetYears& setYears) {
    const FolderHandle folder(::opendir(mpdPath.c_str()));
    if (!folder) throw FileError(mpdPath, std::strerror(errno));

    // Files are looked up and opened by name within the open folder, which
    // spares the system walking the whole path again for each of them.
    const int folderFd = ::dirfd(folder.get());
    ModelFolder found;
    while (const dirent* entry = NextEntry(folder.get(), mpdPath)) {
        std::string name = entry->d_name;
        const bool ldr = EndsInLdr(name);
        if (!ldr && (!EndsInMpd(name) || !HasKey(name))) continue;
        std::string path = JoinPath(mpdPath, name);
        if (!IsRegularFile(folderFd, *entry, path)) continue;
        if (ldr) {
            found.ldrFiles.push_back(name.substr(0, name.size() - 4));
            continue;
        }
        if (ModelPtr model = ReadModel(folderFd, std::move(name), std::move(path), setYears))
            found.models.push_back(std::move(model));
    }
    SortModelList(found.models);
    std::sort(found.ldrFiles.begin(), found.ldrFiles.end());
    return found;
}

}  // namespace kestrum
