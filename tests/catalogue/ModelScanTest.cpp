#include "catalogue/ModelScan.h"

#include "catalogue/FileDate.h"
#include "catalogue/HeaderReader.h"
#include "platform/FileSystem.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace kestrum {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

const std::string kHeader = "0 FILE main.ldr\n0 Harbour Crane\n0 Author: Some Builder\n0 // Peeron: 6080-1\n";

Names Keys(const Models& models) {
    Names keys;
    for (const ModelPtr& model : models) keys.push_back(model->strMPDFileName);
    return keys;
}

Names Files(const Models& models) {
    Names files;
    for (const ModelPtr& model : models) files.push_back(model->strMPDFile);
    return files;
}

// Calls `scan` and returns the FileError it throws.
template <typename Scan>
FileError ScanFailure(Scan scan) {
    try {
        scan();
    } catch (const FileError& error) {
        return error;
    }
    ADD_FAILURE() << "the scan did not fail";
    return FileError("", "");
}

TEST(ModelFileName, TrimsSpacesAndDropsTheLastFourCharacters) {
    EXPECT_EQ(GetModelFileName("town-1.mpd"), "town-1");
    EXPECT_EQ(GetModelFileName("  town-1.mpd  "), "town-1");
    EXPECT_EQ(GetModelFileName("ABC.MPD"), "ABC");
    EXPECT_EQ(GetModelFileName("samplempd"), "sampl");
    EXPECT_EQ(GetModelFileName("Caf\xC3\xA9-89.mpd"), "Caf\xC3\xA9-89");
    EXPECT_EQ(GetModelFileName(".mpd"), "");
}

TEST(ModelScan, TakesNamesEndingInMpdInAnyCaseAndSortsThemByCharacterCode) {
    test::TempDir dir;
    for (const char* name : {"b.mpd", "C.MPD", "a.ldr", "notes.txt", "A.Mpd"}) dir.Write(name, kHeader);
    const Models models = ScanModels(dir.Path());
    EXPECT_EQ(Keys(models), (Names{"A", "C", "b"}));
    EXPECT_EQ(Files(models), (Names{"A.Mpd", "C.MPD", "b.mpd"}));
}

TEST(ModelScan, DoesNotTestTheDotBeforeMpd) {
    test::TempDir dir;
    dir.Write("samplempd", kHeader);
    EXPECT_EQ(Keys(ScanModels(dir.Path())), (Names{"sampl"}));
}

TEST(ModelScan, TrimsSpacesInTheKeyButNotInTheListedName) {
    test::TempDir dir;
    dir.Write(" Town.mpd", kHeader);
    const Models models = ScanModels(dir.Path());
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0]->strMPDFileName, "Town");
    EXPECT_EQ(models[0]->strMPDFile, " Town.mpd");
    EXPECT_EQ(models[0]->strMPDFilePath, JoinPath(dir.Path(), " Town.mpd"));
}

TEST(ModelScan, SkipsNamesWhoseKeyWouldBeEmpty) {
    test::TempDir dir;
    for (const char* name : {"mpd", ".mpd", " .mpd ", "x.mpd ", "\xC3\xA9mpd", "a.mpd"}) dir.Write(name, kHeader);
    // " .mpd " and "x.mpd " end in a space, not in "mpd"; "émpd" is four characters.
    EXPECT_EQ(Keys(ScanModels(dir.Path())), (Names{"a"}));
}

TEST(ModelScan, SkipsFoldersAndDoesNotVisitThem) {
    test::TempDir dir;
    dir.MakeDir("folder.mpd");
    dir.Write("sub/inner.mpd", kHeader);
    dir.Write("top.mpd", kHeader);
    EXPECT_EQ(Keys(ScanModels(dir.Path())), (Names{"top"}));
}

TEST(ModelScan, FollowsASymbolicLinkToAFileButNotToAFolder) {
    test::TempDir dir;
    const std::string target = dir.Write("elsewhere/real.txt", kHeader);
    fs::create_symlink(target, dir.Path("linked.mpd"));
    fs::create_directory_symlink(dir.Path("elsewhere"), dir.Path("folderlink.mpd"));
    const Models models = ScanModels(dir.Path());
    ASSERT_EQ(Keys(models), (Names{"linked"}));
    EXPECT_EQ(models[0]->strModelName, "Harbour Crane");
    EXPECT_EQ(models[0]->strMPDFileSize, std::to_string(kHeader.size()));
}

TEST(ModelScan, FillsEveryPropertyOfTheModel) {
    test::TempDir dir;
    const std::string bytes = kHeader + "1 16 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n";
    const std::string path = dir.Write("town-89.mpd", bytes);
    test::SetModified(path, 1772715229);
    const Models models = ScanModels(dir.Path());
    ASSERT_EQ(models.size(), 1u);
    const cls_LDrawModel& model = *models[0];
    EXPECT_EQ(model.strMPDFileName, "town-89");
    EXPECT_EQ(model.strModelName, "Harbour Crane");
    EXPECT_EQ(model.strAuthor, "Some Builder");
    EXPECT_EQ(model.strPeeron, "6080-1");
    EXPECT_EQ(model.strMPDFileDate, FormatFileDate(1772715229));
    EXPECT_EQ(ParseFileDate(model.strMPDFileDate), 1772715229);
    EXPECT_EQ(model.strMPDFile, "town-89.mpd");
    EXPECT_EQ(model.strMPDFileSize, std::to_string(bytes.size()));
    EXPECT_EQ(model.strMPDFilePath, path);
    EXPECT_EQ(model.strModelYear, "");
}

TEST(ModelScan, AModelWithoutHeaderLinesHasEmptyValues) {
    test::TempDir dir;
    dir.Write("empty.mpd", "");
    dir.Write("parts.mpd", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n");
    const Models models = ScanModels(dir.Path());
    ASSERT_EQ(models.size(), 2u);
    for (const ModelPtr& model : models) {
        EXPECT_EQ(model->strModelName, "");
        EXPECT_EQ(model->strAuthor, "");
        EXPECT_EQ(model->strPeeron, "");
    }
    EXPECT_EQ(models[0]->strMPDFileSize, "0");
}

TEST(ModelScan, KeepsNonAsciiNamesAndSortsThemByCodePoint) {
    test::TempDir dir;
    for (const char* name : {"\xC3\x89" "clair.mpd", "Zebra.mpd", "apple.mpd", "Caf\xE9.mpd"})
        dir.Write(name, "0 FILE a.ldr\n0 Caf\xE9\n");
    const Models models = ScanModels(dir.Path());
    // The Latin-1 name is not UTF-8; its bytes stay as they are, so the file can still be opened.
    EXPECT_EQ(Keys(models), (Names{"Caf\xE9", "Zebra", "apple", "\xC3\x89" "clair"}));
    for (const ModelPtr& model : models) EXPECT_EQ(model->strModelName, "Caf\xC3\xA9");
}

// "a.mpd" and "a.MPD" share the key "a"; they stay in the order the folder lists them.
TEST(ModelScan, KeepsFilesWithEqualKeysInListingOrder) {
    test::TempDir dir;
    for (const char* name : {"a.mpd", "a.MPD", "a.Mpd", " a.mpd"}) dir.Write(name, kHeader);
    Names listed;
    for (const auto& entry : fs::directory_iterator(dir.Path())) listed.push_back(entry.path().filename().string());
    EXPECT_EQ(Files(ScanModels(dir.Path())), listed);
}

TEST(ModelScan, ASecondScanFindingFewerFilesGivesOnlyThose) {
    test::TempDir dir;
    for (const char* name : {"a.mpd", "b.mpd", "c.mpd"}) dir.Write(name, kHeader);
    ASSERT_EQ(ScanModels(dir.Path()).size(), 3u);
    fs::remove(dir.Path("a.mpd"));
    fs::remove(dir.Path("c.mpd"));
    EXPECT_EQ(Keys(ScanModels(dir.Path())), (Names{"b"}));
}

TEST(ModelScan, AFolderWithoutModelFilesGivesAnEmptyList) {
    test::TempDir dir;
    EXPECT_TRUE(ScanModels(dir.Path()).empty());
    dir.Write("readme.txt", "");
    dir.MakeDir("old.mpd");
    EXPECT_TRUE(ScanModels(dir.Path()).empty());
}

TEST(ModelScan, NamesAMissingFolder) {
    test::TempDir dir;
    const std::string folder = dir.Path("missing");
    const FileError error = ScanFailure([&] { ScanModels(folder); });
    EXPECT_EQ(error.Path(), folder);
    EXPECT_EQ(error.Reason(), "No such file or directory");
}

TEST(ModelScan, NamesAFolderSettingThatIsAFile) {
    test::TempDir dir;
    const std::string file = dir.Write("models", "");
    const FileError error = ScanFailure([&] { ScanModels(file); });
    EXPECT_EQ(error.Path(), file);
    EXPECT_EQ(error.Reason(), "Not a directory");
}

TEST(ModelScan, NamesAFolderThatCannotBeListed) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    test::TempDir dir;
    const std::string folder = dir.MakeDir("locked");
    fs::permissions(folder, fs::perms::none);
    const FileError error = ScanFailure([&] { ScanModels(folder); });
    EXPECT_EQ(error.Path(), folder);
    EXPECT_EQ(error.Reason(), "Permission denied");
}

TEST(ModelScan, NamesAModelFileThatCannotBeRead) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    test::TempDir dir;
    const std::string path = dir.Write("locked.mpd", kHeader);
    fs::permissions(path, fs::perms::none);
    const FileError error = ScanFailure([&] { ScanModels(dir.Path()); });
    EXPECT_EQ(error.Path(), path);
    EXPECT_EQ(error.Reason(), "Permission denied");
}

// A link that leads nowhere names a model file that cannot be read; passing
// over it would leave a model out without a word.
TEST(ModelScan, NamesAModelLinkThatCannotBeFollowed) {
    test::TempDir dir;
    dir.Write("fine.mpd", kHeader);
    fs::create_symlink(dir.Path("gone.mpd"), dir.Path("dangling.mpd"));
    fs::create_symlink(dir.Path("loop.mpd"), dir.Path("loop.mpd"));
    const FileError error = ScanFailure([&] { ScanModels(dir.Path()); });
    EXPECT_TRUE(error.Path() == dir.Path("dangling.mpd") || error.Path() == dir.Path("loop.mpd")) << error.Path();
    EXPECT_FALSE(error.Reason().empty());
}

TEST(ModelScan, ScansTheRealModels) {
    const fs::path folder = fs::path(KESTRUM_CORPUS_DIR) / "models";
    if (!fs::is_directory(folder)) GTEST_SKIP() << "no corpus at " << folder;
    std::size_t modelFiles = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
        if (extension == ".mpd") ++modelFiles;
    }
    const Models models = ScanModels(folder.string());
    ASSERT_EQ(models.size(), modelFiles);
    EXPECT_TRUE(std::is_sorted(models.begin(), models.end(), [](const ModelPtr& a, const ModelPtr& b) {
        return a->strMPDFileName < b->strMPDFileName;
    }));
    for (const ModelPtr& model : models) {
        EXPECT_EQ(model->strModelName, ReadModelName(model->strMPDFilePath));
        EXPECT_EQ(model->strMPDFileSize, std::to_string(fs::file_size(model->strMPDFilePath)));
    }
    const auto bookshop = std::find_if(models.begin(), models.end(),
                                       [](const ModelPtr& m) { return m->strMPDFileName == "10270 - Bookshop"; });
    ASSERT_NE(bookshop, models.end());
    EXPECT_EQ((*bookshop)->strModelName, "Complete");
    EXPECT_EQ((*bookshop)->strAuthor, "Ulrich R\xC3\xB6" "der [UR]");
    const auto crawler = std::find_if(models.begin(), models.end(),
                                      [](const ModelPtr& m) { return m->strMPDFileName == "4939-07"; });
    ASSERT_NE(crawler, models.end());
    EXPECT_EQ((*crawler)->strPeeron, "4939-1");
}

}  // namespace
}  // namespace kestrum
