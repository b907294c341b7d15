#include "catalogue/ModelScan.h"

#include "catalogue/Characters.h"
#include "catalogue/FileDate.h"
#include "catalogue/HeaderReader.h"
#include "platform/FileSystem.h"
#include "site/ModelSort.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace kestrum {

namespace {

struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};
using FolderHandle = std::unique_ptr<DIR, FolderCloser>;

// The dot before "mpd" is not tested: "samplempd" is a model file too.
bool EndsInMpd(std::string_view name) {
    return name.size() >= 3 && StartsWithIgnoringCase(name.substr(name.size() - 3), "mpd");
}

bool HasKey(std::string_view name) { return CharacterCount(TrimBlanks(name)) > 4; }

ModelPtr ReadModel(const std::string& name, const std::string& path, const struct stat& info) {
    const ModelHeader header = ReadModelHeader(path);
    auto model = std::make_shared<cls_LDrawModel>();
    model->strMPDFileName = GetModelFileName(name);
    model->strModelName = header.title;
    model->strAuthor = header.author;
    model->strPeeron = header.peeron;
    model->strMPDFileDate = FormatFileDate(info.st_mtim.tv_sec);
    model->strMPDFile = name;
    model->strMPDFileSize = std::to_string(info.st_size);
    model->strMPDFilePath = path;
    return model;
}

// The next entry's name, or nothing at the end of the listing.
const char* NextEntryName(DIR* folder, const std::string& mpdPath) {
    errno = 0;
    const dirent* entry = ::readdir(folder);
    if (entry) return entry->d_name;
    if (errno != 0) throw FileError(mpdPath, std::strerror(errno));
    return nullptr;
}

}  // namespace

std::string GetModelFileName(const std::string& fileName) {
    return std::string(DropLastCharacters(TrimBlanks(fileName), 4));
}

Models ScanModels(const std::string& mpdPath) {
    const FolderHandle folder(::opendir(mpdPath.c_str()));
    if (!folder) throw FileError(mpdPath, std::strerror(errno));

    Models models;
    while (const char* entryName = NextEntryName(folder.get(), mpdPath)) {
        const std::string name = entryName;
        if (!EndsInMpd(name) || !HasKey(name)) continue;
        const std::string path = JoinPath(mpdPath, name);
        struct stat info {};
        // stat follows a symbolic link, so a link counts as what it points to.
        if (::stat(path.c_str(), &info) != 0) throw FileError(path, std::strerror(errno));
        if (!S_ISREG(info.st_mode)) continue;
        models.push_back(ReadModel(name, path, info));
    }
    SortModelList(models);
    return models;
}

}  // namespace kestrum
