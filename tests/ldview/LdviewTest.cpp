/*
 * Runs the real LDView and the kestrum program end to end with no display, then checks the drawn
 * files, exit statuses and messages. The fixture skips when LDView or the corpus is missing or a
 * small probe drawing fails; otherwise it copies seven corpus models and writes a site.ini whose
 * paths all point into its temporary folder. CreatePictures runs kestrum with --create, --index
 * and --pictures on two jobs through RunHeadless, with either the full parts library or one passed
 * in.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include <filesystem>
#include <string>
#include <vector>

#include "render/PngCheck.h"
#include "tests/support/TempDir.h"

namespace kestrum {
namespace {

namespace fs = std::filesystem;

// Small and middling corpus models that LDView draws in a second or two each.
const std::vector<std::string> kModels = {"4489-1-AT-AT-Mini",
                                          "8028-1 - TIE Fighter - Mini",
                                          "4096 - Micro Wheels - QB Formula1",
                                          "20009-1 - AT-TE Walker - Mini",
                                          "4494-1 - Imperial Shuttle - Mini",
                                          "889-1-RadarTruck",
                                          "7140-1-X-wingFighter"};

// status is the exit code, or -1 when the process crashed or was killed; out and err hold what it
// wrote to each stream.
struct Ending {
    int status;
    std::string out, err;
};

// Runs `program` as a keeper's cron job with LDView would: no display, a home
// whose ~/.ldviewrc turns off the part tracker (without it LDView crashes or
// spins on some models), Mesa's shader cache off, the full parts library.
Ending RunHeadless(const test::TempDir& dir, const std::string& program, const QStringList& arguments,
                   const std::string& library = KESTRUM_CORPUS_DIR "/ldraw") {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these removed the child has no display to open.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    // Home, config and state all point into the temporary folder, so no user configuration is read
    // and nothing is written outside it.
    environment.insert("HOME", QString::fromStdString(dir.Path("home")));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(dir.Path("config")));
    environment.insert("XDG_STATE_HOME", QString::fromStdString(dir.Path("state")));
    environment.insert("MESA_SHADER_CACHE_DISABLE", "true");
    // Mesa's software renderer takes every processor otherwise, and the tests beside this one starve.
    environment.insert("LP_NUM_THREADS", "1");
    environment.insert("LDRAWDIR", QString::fromStdString(library));
    process.setProcessEnvironment(environment);
    process.start(QString::fromStdString(program), arguments);
    // A run that outlasts 300'000 ms, five minutes, is killed; the second wait collects it, and
    // its exit status then reads as a crash.
    if (!process.waitForFinished(300'000)) process.kill();
    process.waitForFinished();
    // Only a normal exit gives a real exit code; a crash or kill gives -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

class RealLdview : public ::testing::Test {
protected:
    void SetUp() override {
        // A machine without LDView or the corpus skips these tests rather than failing them.
        if (!fs::is_regular_file(LDVIEW)) GTEST_SKIP() << "no LDView at " << LDVIEW;
        if (!fs::is_directory(KESTRUM_CORPUS_DIR "/ldraw")) GTEST_SKIP() << "no corpus at " << KESTRUM_CORPUS_DIR;
        dir.Write("home/.ldviewrc", "[General]\nCheckPartTracker=0\n");
        for (const std::string& model : kModels)
            fs::copy_file(KESTRUM_CORPUS_DIR "/models/" + model + ".mpd", dir.MakeDir("models") + "/" + model + ".mpd");
        // Probe: the first model drawn at 40 by 30 must exit 0 and leave a complete PNG before any
        // real test runs.
        const Ending probe = RunHeadless(
            dir, LDVIEW,
            {QString::fromStdString(dir.Path("models/" + kModels[0] + ".mpd")),
             QString::fromStdString("-SaveSnapshot=" + dir.Path("probe.png")), "-SaveWidth=40", "-SaveHeight=30"});
        if (probe.status != 0 || !IsCompletePng(dir.Path("probe.png")))
            GTEST_SKIP() << "LDView does not run here; its run-time libraries come with make deps: " << probe.err;
        // The picture and thumbnail resolutions of 320 and 80 are what the tests below expect as
        // 320 by 240 and 80 by 60 files; the listing goes into the site folder.
        dir.Write("site.ini", "[PATH]\nMPD=" + dir.Path("models") + "\nHTML=" + dir.MakeDir("site") +
                                  "\nPICTURE=" + dir.MakeDir("site/picture") +
                                  "\nTHUMBNAIL=" + dir.MakeDir("site/thumbs") + "\nLISTING=" + dir.Path("site") +
                                  "\n[LDVIEW]\nPATH=" LDVIEW "\nPICTURERESOLUTION=320\nTHUMBNAILRESOLUTION=80\n");
    }

    Ending CreatePictures(const std::string& library = KESTRUM_CORPUS_DIR "/ldraw") {
        return RunHeadless(dir, KESTRUM_BIN_DIR "/kestrum",
                           {"--create", "--index", "--pictures", "--jobs", "2", "--settings",
                            QString::fromStdString(dir.Path("site.ini"))},
                           library);
    }

    test::TempDir dir;
};

// The first run must draw each model whole at both sizes, thumbnails named with _th, with nothing
// on stderr and no missing-parts message. The second run must leave no "$ " line in ldview.log,
// which this test takes as LDView not running again.
TEST_F(RealLdview, DrawsEveryPictureWholeAndTheSecondRunDrawsNothing) {
    const Ending first = CreatePictures();
    EXPECT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_EQ(first.err, "");
    for (const std::string& model : kModels) {
        EXPECT_TRUE(IsCompletePng(dir.Path("site/picture/" + model + ".png"), PixelSize{320, 240})) << model;
        EXPECT_TRUE(IsCompletePng(dir.Path("site/thumbs/" + model + "_th.png"), PixelSize{80, 60})) << model;
    }
    EXPECT_EQ(first.out.find("lack parts"), std::string::npos) << "the full library holds every part";

    const Ending second = CreatePictures();
    EXPECT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_EQ(test::ReadFile(dir.Path("site/.kestrum/ldview.log")).find("$ "), std::string::npos) << "LDView ran again";
}

// Without a library LDView draws black squares and exits 0; they do not count, and nothing of them is kept.
TEST_F(RealLdview, PicturesDrawnWithoutAPartsLibraryDoNotCount) {
    const Ending ending = CreatePictures(dir.MakeDir("no library"));
    // Exit status 3, with all seven models (the count in kModels) named as not rendered and no
    // file left in the picture folder.
    EXPECT_EQ(ending.status, 3) << ending.out << ending.err;
    EXPECT_NE(ending.out.find("7 pictures could not be rendered: "), std::string::npos) << ending.out;
    EXPECT_TRUE(test::FileNamesIn(dir.Path("site/picture")).empty());
}

// The small library lacks most parts: LDView leaves them out and says so, and so does the closing message.
TEST_F(RealLdview, PicturesThatLackPartsAreNamed) {
    const Ending ending = CreatePictures(KESTRUM_CORPUS_DIR "/parts");
    // Missing parts alone still end with status 0; they only add the message naming the pictures.
    EXPECT_EQ(ending.status, 0) << ending.out << ending.err;
    EXPECT_NE(ending.out.find(" lack parts that the parts library does not hold: "), std::string::npos) << ending.out;
}

}  // namespace
}  // namespace kestrum

int main(int argc, char** argv) {
    // The Qt application object exists before GoogleTest parses its flags and runs the tests that
    // start QProcess.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
