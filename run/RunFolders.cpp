/*
 * Works out which folders a run writes into, finds a missing one, and locks them. OutputFolders
 * serves both MissingFolder and LockOutputFolders, so both see the same folders in the same order:
 * HTML, listing, pictures, thumbnails.
 */
#include "run/RunFolders.h"

#include <algorithm>
#include <filesystem>

#include "platform/FileSystem.h"

namespace kestrum {

namespace {

// Compares canonical paths and adds a "/" to the site, so "/www/site2" is not counted as inside
// "/www/site".
bool IsInside(const std::string& folder, const std::string& site) {
    if (site.empty()) return false;
    std::error_code ignored;
    const std::string inner = std::filesystem::weakly_canonical(folder, ignored).string();
    const std::string outer = std::filesystem::weakly_canonical(site, ignored).string();
    return inner == outer || inner.starts_with(outer + "/");
}

}  // namespace

std::vector<std::string> OutputFolders(const Settings& s, const RunOptions& options) {
    std::vector<std::string> folders;
    const auto add = [&](bool used, const std::string& folder) {
        // A folder set for two outputs, such as one folder for both pictures and thumbnails,
        // appears once.
        if (used && !folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    };
    add(true, s.HtmlPath);
    add(options.Listing, s.ListingPath);
    add(options.Pictures, s.PicturePath);
    add(options.Pictures, s.ThumbnailPath);
    return folders;
}

std::string MissingFolder(const Settings& settings, const RunOptions& options) {
    if (IsMissing(settings.MpdPath)) return settings.MpdPath;
    for (const std::string& folder : OutputFolders(settings, options))
        if (IsMissing(folder)) return folder;
    return {};
}

void LockOutputFolders(FolderLocks& locks, const Settings& settings, const RunOptions& options, bool dryRun) {
    // Folders inside the site are covered by the site's own lock. The HTML folder itself is always
    // locked.
    for (const std::string& folder : OutputFolders(settings, options))
        if (folder == settings.HtmlPath || !IsInside(folder, settings.HtmlPath)) locks.Lock(folder, !dryRun);
}

}  // namespace kestrum
