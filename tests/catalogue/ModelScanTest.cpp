#include "catalogue/ModelScan.h"
#include "catalogue/ModelTitle.h"

#include "catalogue/FileDate.h"
#include "catalogue/HeaderReader.h"
#include "catalogue/ModelSort.h"
#include "platform/FileSystem.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace kestrum {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using testing::ThrowsMessage;

const std::string kHeader = "0 FILE main.ldr\n0 Harbour Crane\n0 Author: Some Builder\n0 // Peeron: 6080-1\n";

Names Field(const Models& models, std::string cls_LDrawModel::*field) {
    Names values;
    for (const ModelPtr& model : models) values.push_back((*model).*field);
    return values;
}

Names Keys(const Models& models) { return Field(models, &cls_LDrawModel::strMPDFileName); }
Names Files(const Models& models) { return Field(models, &cls_LDrawModel::strMPDFile); }

// Each model carries its place in the unsorted list as its title, so the
// order of models with equal names can be checked.
Models ModelsNamed(const Names& names) {
    Models models;
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto model = std::make_shared<cls_LDrawModel>();
        model->strMPDFileName = names[i];
        model->strModelName = std::to_string(i);
        models.push_back(model);
    }
    return models;
}

// By character code: not as numbers, not by locale, upper case before lower
// case, a prefix first, non-ASCII names by code point after ASCII.
TEST(ModelSort, OrdersByCharacterCode) {
    const struct {
        Names unsorted, sorted;
    } rows[] = {
        {{"b", "A", "a", "10-1", "9-1"}, {"10-1", "9-1", "A", "a", "b"}},
        {{"town", "a", "B", "town-1", "Town"}, {"B", "Town", "a", "town", "town-1"}},
        {{"\xC3\x89"
          "clair",
          "zebra", "\xC3\xA0 la carte", "Zebra"},
         {"Zebra", "zebra",
          "\xC3\x89"
          "clair",
          "\xC3\xA0 la carte"}},
        {{"only"}, {"only"}},
        {{}, {}},
    };
    for (const auto& row : rows) {
        Models models = ModelsNamed(row.unsorted);
        SortModelList(models);
        EXPECT_EQ(Keys(models), row.sorted) << testing::PrintToString(row.unsorted);
    }
}

// Enough models that a sort that is not stable would reorder the equal ones.
TEST(ModelSort, KeepsModelsWithEqualNamesInTheirOrder) {
    Names names, aFirstThenB, bPlaces;
    for (int i = 0; i < 40; ++i) {
        names.push_back(i % 3 == 0 ? "a" : "b");
        (i % 3 == 0 ? aFirstThenB : bPlaces).push_back(std::to_string(i));
    }
    aFirstThenB.insert(aFirstThenB.end(), bPlaces.begin(), bPlaces.end());
    Models models = ModelsNamed(names);
    SortModelList(models);
    EXPECT_EQ(Field(models, &cls_LDrawModel::strModelName), aFirstThenB);
}

// .ldr files are not read, only named, so that the keeper hears why they are missing.
TEST(ModelScan, TakesNamesEndingInMpdInAnyCaseAndSortsThemByCharacterCode) {
    test::TempDir dir;
    for (const char* name : {"b.mpd", "C.MPD", "a.ldr", "notes.txt", "A.Mpd", "Z.LDR"}) dir.Write(name, kHeader);
    dir.MakeDir("folder.ldr");
    const ModelFolder found = ScanModels(dir.Path());
    EXPECT_EQ(Keys(found.models), (Names{"A", "C", "b"}));
    EXPECT_EQ(Files(found.models), (Names{"A.Mpd", "C.MPD", "b.mpd"}));
    EXPECT_EQ(found.ldrFiles, (Names{"Z", "a"}));
}

// A real title stays; a placeholder gives way to the file name, whose set the table may give a year.
TEST(ModelScan, TitlesAndYearsForFilesThatLackThem) {
    test::TempDir dir;
    dir.Write("10182 - Cafe Corner.mpd", "0 FILE main.ldr\n0 Main Model\n");
    dir.Write("6021-1-89.mpd", kHeader);
    dir.Write("m6459.mpd", "0 FILE main.ldr\n");
    SetYears years;
    years.Add("10182-1", 2007);
    years.Add("6021-1", 1990);
    const Models models = ScanModels(dir.Path(), years).models;
    EXPECT_EQ(Field(models, &cls_LDrawModel::strModelName), (Names{"10182 - Cafe Corner", "Harbour Crane", "m6459"}));
    EXPECT_EQ(models[0]->SetYear, 2007);
    EXPECT_EQ(models[1]->SetYear, 1990);
    EXPECT_EQ(models[2]->SetYear, 0);
}

// Only the last three characters are tested, not the dot before them. The key
// is the name trimmed of spaces less four characters, counted as characters:
// " .mpd " and "x.mpd " end in a space, "émpd" would leave an empty key. A name
// that is not UTF-8 keeps its bytes, so the file can still be opened.
TEST(ModelScan, KeysByTheTrimmedNameAndSkipsNamesWhoseKeyWouldBeEmpty) {
    test::TempDir dir;
    for (const char* name :
         {"samplempd", " Town.mpd", "x\xC3\xA9mpd", "Caf\xE9.mpd", "mpd", ".mpd", " .mpd ", "x.mpd ", "\xC3\xA9mpd"})
        dir.Write(name, kHeader);
    const Models models = ScanModels(dir.Path()).models;
    EXPECT_EQ(Keys(models), (Names{"Caf\xE9", "Town", "sampl", "x"}));
    EXPECT_EQ(Files(models), (Names{"Caf\xE9.mpd", " Town.mpd", "samplempd", "x\xC3\xA9mpd"}));
    for (const ModelPtr& model : models) {
        EXPECT_EQ(model->strMPDFilePath, JoinPath(dir.Path(), model->strMPDFile));
        EXPECT_EQ(model->strModelName, "Harbour Crane");
    }
}

// Only a regular file is a model file; a link that leads nowhere must not stop every run.
TEST(ModelScan, PassesOverAllButRegularFilesAndFollowsLinksToFiles) {
    test::TempDir dir;
    dir.MakeDir("folder.mpd");
    fs::create_symlink(dir.Path("gone.mpd"), dir.Path("dangling.mpd"));
    fs::create_symlink(dir.Path("loop2.mpd"), dir.Path("loop1.mpd"));
    fs::create_symlink(dir.Path("loop1.mpd"), dir.Path("loop2.mpd"));
    ASSERT_EQ(::mkfifo(dir.Path("pipe.mpd").c_str(), 0644), 0);
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = dir.Path("socket.mpd");
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(::bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    dir.Write("sub/inner.mpd", kHeader);
    dir.Write("top.mpd", kHeader);
    const std::string target = dir.Write("elsewhere/real.txt", kHeader);
    fs::create_symlink(target, dir.Path("linked.mpd"));
    fs::create_directory_symlink(dir.Path("elsewhere"), dir.Path("folderlink.mpd"));
    const Models models = ScanModels(dir.Path()).models;
    ::close(socketFd);
    ASSERT_EQ(Keys(models), (Names{"linked", "top"}));
    EXPECT_EQ(models[0]->strModelName, "Harbour Crane");
    EXPECT_EQ(models[0]->strMPDFileSize, std::to_string(kHeader.size()));
}

TEST(ModelScan, FillsEveryPropertyOfTheModel) {
    test::TempDir dir;
    const std::string bytes = kHeader + "1 16 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n";
    const std::string path = dir.Write("town-89.mpd", bytes);
    test::SetModified(path, 1772715229);
    const Models models = ScanModels(dir.Path()).models;
    ASSERT_EQ(models.size(), 1u);
    const cls_LDrawModel& model = *models[0];
    EXPECT_EQ(model.strMPDFileName, "town-89");
    EXPECT_EQ(model.strModelName, "Harbour Crane");
    EXPECT_EQ(model.strAuthor, "Some Builder");
    EXPECT_EQ(model.strPeeron, "6080-1");
    EXPECT_EQ(model.strMPDFileDate, FormatFileDate(1772715229));
    EXPECT_EQ(model.strMPDFile, "town-89.mpd");
    EXPECT_EQ(model.strMPDFileSize, std::to_string(bytes.size()));
    EXPECT_EQ(model.strMPDFilePath, path);
    EXPECT_EQ(model.strModelYear, "");
}

// "a.mpd" and "a.MPD" share the key "a"; both stay, in the order the folder lists them.
TEST(ModelScan, KeepsFilesWithEqualKeysInListingOrder) {
    test::TempDir dir;
    for (const char* name : {"a.mpd", "a.MPD", "a.Mpd", " a.mpd"}) dir.Write(name, kHeader);
    Names listed;
    for (const auto& entry : fs::directory_iterator(dir.Path())) listed.push_back(entry.path().filename().string());
    EXPECT_EQ(Files(ScanModels(dir.Path()).models), listed);
}

TEST(ModelScan, ASecondScanFindingFewerFilesGivesOnlyThose) {
    test::TempDir dir;
    for (const char* name : {"a.mpd", "b.mpd", "c.mpd"}) dir.Write(name, kHeader);
    ASSERT_EQ(ScanModels(dir.Path()).models.size(), 3u);
    fs::remove(dir.Path("a.mpd"));
    fs::remove(dir.Path("c.mpd"));
    EXPECT_EQ(Keys(ScanModels(dir.Path()).models), (Names{"b"}));
}

TEST(ModelScan, AFolderWithoutModelFilesGivesAnEmptyList) {
    test::TempDir dir;
    EXPECT_TRUE(ScanModels(dir.Path()).models.empty());
    dir.Write("readme.txt", "");
    dir.MakeDir("old.mpd");
    EXPECT_TRUE(ScanModels(dir.Path()).models.empty());
}

// Passing over a model that cannot be read would leave it out without a word.
TEST(ModelScan, NamesAMissingFolderOrModelFile) {
    test::TempDir dir;
    const std::string missing = dir.Path("missing");
    EXPECT_THAT([&] { ScanModels(missing); }, ThrowsMessage<FileError>(missing + ": No such file or directory"));
    const std::string file = dir.Write("models", "");
    EXPECT_THAT([&] { ScanModels(file); }, ThrowsMessage<FileError>(file + ": Not a directory"));
}

TEST(ModelScan, NamesAFolderOrModelFileItMayNotRead) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    test::TempDir dir;
    const std::string locked = dir.MakeDir("locked");
    fs::permissions(locked, fs::perms::none);
    EXPECT_THAT([&] { ScanModels(locked); }, ThrowsMessage<FileError>(locked + ": Permission denied"));
    const std::string path = dir.Write("models/locked.mpd", kHeader);
    fs::permissions(path, fs::perms::none);
    EXPECT_THAT([&] { ScanModels(dir.Path("models")); }, ThrowsMessage<FileError>(path + ": Permission denied"));
}

// The one pass over each header must give what the three readers give alone.
TEST(ModelScan, ScansTheRealModels) {
    const fs::path folder = fs::path(KESTRUM_CORPUS_DIR) / "models";
    if (!fs::is_directory(folder)) GTEST_SKIP() << "no corpus at " << folder;
    const Models models = ScanModels(folder.string()).models;
    ASSERT_FALSE(models.empty());
    for (const ModelPtr& model : models) {
        SCOPED_TRACE(model->strMPDFilePath);
        EXPECT_EQ(model->strModelName, ModelTitle(ReadModelName(model->strMPDFilePath), model->strMPDFileName));
        EXPECT_FALSE(IsPlaceholderTitle(model->strModelName));
        EXPECT_EQ(model->strAuthor, ReadAuthor(model->strMPDFilePath));
        EXPECT_EQ(model->strPeeron, ReadPeeron(model->strMPDFilePath));
        EXPECT_EQ(model->strMPDFileSize, std::to_string(fs::file_size(model->strMPDFilePath)));
    }
    EXPECT_EQ(ReadAuthor((folder / "10270 - Bookshop.mpd").string()),
              "Ulrich R\xC3\xB6"
              "der [UR]");
    EXPECT_EQ(ReadPeeron((folder / "4939-07.mpd").string()), "4939-1");
}

}  // namespace
}  // namespace kestrum
