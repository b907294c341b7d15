/*
 * Mirrors the model files into the site's "mpd" folder. It skips keys it has already seen and
 * copies whose size and modification time already match the model file.
 */
#include "site/ModelCopies.h"

#include <filesystem>
#include <set>

#include "platform/FileStamp.h"
#include "platform/FileSystem.h"

namespace kestrum {

namespace {

bool IsSameFolder(const std::string& a, const std::string& b) {
    std::error_code error;
    // The error_code overload returns false instead of throwing when a folder is missing. A first
    // run, before "mpd" exists, therefore still copies.
    return std::filesystem::equivalent(a, b, error);
}

bool SameSizeAndTime(const FileStamp& copy, const FileStamp& model) {
    // A missing copy never matches. Otherwise the size and both parts of the time must be equal,
    // so a copy that differs only in sub-second time is copied again.
    return copy.exists && copy.size == model.size && copy.modifiedSeconds == model.modifiedSeconds &&
           copy.modifiedNanoseconds == model.modifiedNanoseconds;
}

}  // namespace

void CopyModelFiles(const Models& models, const std::string& modelFolder, const SiteContext& site, StageHost& host) {
    const std::string copyFolder = JoinPath(site.htmlPath, "mpd");
    if (IsSameFolder(modelFolder, copyFolder)) return;
    std::set<std::string> copied;
    for (const ModelPtr& model : models) {
        // insert fails for a key seen before, so only the first model with a given name is
        // considered.
        if (!copied.insert(model->strMPDFileName).second) continue;
        const std::string copy = JoinPath(copyFolder, model->strMPDFileName + ".mpd");
        if (SameSizeAndTime(StampOf(copy), StampOf(model->strMPDFilePath))) continue;
        site.files.CreateFolderFor(copy);
        site.files.Copy(model->strMPDFilePath, copy);
        host.ProcessEvents();
    }
}

}  // namespace kestrum
