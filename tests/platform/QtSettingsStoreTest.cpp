/*
 * Exercises QtSettingsStore against a real INI file under a temporary XDG_CONFIG_HOME shared by
 * the whole suite. The tests check where the file goes and how it is laid out, the FileError a
 * failed write raises, and the fallback for an absent key. They also check a round trip of every
 * setting through SaveSettings and LoadSettings. The folder lives from SetUpTestSuite to
 * TearDownTestSuite, so what one test writes is still there for the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/QtSettingsStore.h"
#include "platform/RunError.h"
#include "platform/SettingsIo.h"
#include "tests/support/TempDir.h"

namespace kestrum {
namespace {

// Points the user's configuration folder at a fresh folder before Qt first looks it up.
class QtSettingsStoreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The last argument 1 makes setenv replace any XDG_CONFIG_HOME the test run inherited.
        config_ = new test::TempDir;
        ::setenv("XDG_CONFIG_HOME", config_->Path().c_str(), 1);
    }
    static void TearDownTestSuite() {
        delete config_;
        config_ = nullptr;
    }
    static test::TempDir* config_;
};

test::TempDir* QtSettingsStoreTest::config_ = nullptr;

TEST_F(QtSettingsStoreTest, KeepsTheValuesInTheUsersKestrumIniFile) {
    {
        // The store is scoped so it is destroyed before the file is looked for.
        QtSettingsStore store;
        store.Write("PATH", "MPD", "/models");
    }
    const std::string file = config_->Path("KESTRUM/KESTRUM.ini");
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string ini = test::ReadFile(file);
    EXPECT_NE(ini.find("[PATH]"), std::string::npos);
    EXPECT_NE(ini.find("MPD=/models"), std::string::npos);
}

// A folder where the file should be stands for any file that cannot be written, also for root.
TEST_F(QtSettingsStoreTest, AFileThatCannotBeWrittenIsNamedWithTheReasonAndALaterSaveTriesAgain) {
    const std::string file = config_->Path("KESTRUM/KESTRUM.ini");
    // An earlier test may have left the file here, and it must go before a folder can take its
    // name.
    std::filesystem::remove(file);
    config_->MakeDir("KESTRUM/KESTRUM.ini");
    QtSettingsStore store;
    try {
        store.Write("PATH", "MPD", "/models");
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), file);
        EXPECT_FALSE(error.Reason().empty());
    }
    // The folder is empty, so remove takes it away; the same store then writes successfully,
    // showing one failure does not leave it stuck.
    std::filesystem::remove(file);
    store.Write("PATH", "HTML", "/site");
    EXPECT_NE(test::ReadFile(file).find("HTML=/site"), std::string::npos);
}

TEST_F(QtSettingsStoreTest, AnAbsentKeyReadsAsTheFallback) {
    QtSettingsStore store;
    // An unwritten key gives back the fallback passed in, here the empty string.
    EXPECT_EQ(store.Read("LDVIEW", "NEVERWRITTEN", ""), "");
}

TEST_F(QtSettingsStoreTest, ValuesRoundTripUnchangedThroughTheFile) {
    Settings saved;
    // These values probe INI quoting: outer spaces, a backslash, a semicolon and hash, double
    // quotes, equals signs, non-ASCII letters and an empty value.
    saved.MpdPath = "  /models with spaces/  ";
    saved.HtmlPath = "/srv/www/omr/";
    saved.PicturePath = "";
    saved.ThumbnailPath = "/home/jürgen/Bilder/Daumen";
    saved.ListingPath = "C:\\lists;#not a comment";
    saved.LdviewPath = "/opt/LDView 4/ldview";
    saved.PictureSet = "Grüße \"quoted\"";
    saved.ThumbnailSet = "=equals=";
    saved.PictureResolution = "640";
    saved.ThumbnailResolution = "80";
    {
        QtSettingsStore store;
        SaveSettings(saved, store);
    }
    Settings loaded;
    // A second store, made after the first is destroyed, does the loading.
    QtSettingsStore reopened;
    LoadSettings(loaded, reopened);
    EXPECT_EQ(loaded.MpdPath, saved.MpdPath);
    EXPECT_EQ(loaded.HtmlPath, saved.HtmlPath);
    EXPECT_EQ(loaded.PicturePath, saved.PicturePath);
    EXPECT_EQ(loaded.ThumbnailPath, saved.ThumbnailPath);
    EXPECT_EQ(loaded.ListingPath, saved.ListingPath);
    EXPECT_EQ(loaded.LdviewPath, saved.LdviewPath);
    EXPECT_EQ(loaded.PictureSet, saved.PictureSet);
    EXPECT_EQ(loaded.ThumbnailSet, saved.ThumbnailSet);
    EXPECT_EQ(loaded.PictureResolution, saved.PictureResolution);
    EXPECT_EQ(loaded.ThumbnailResolution, saved.ThumbnailResolution);
}

}  // namespace
}  // namespace kestrum
