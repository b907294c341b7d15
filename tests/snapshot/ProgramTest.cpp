#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include <QProcess>
#include <QtEndian>

#include "snapshot/PngWriter.h"
#include "snapshot/SnapshotOptions.h"
#include "tests/snapshot/SnapshotTestSupport.h"
#include "tests/support/TempDir.h"

namespace kestrum::snapshot::test {
namespace {

using kestrum::test::TempDir;

const char* const kKestrumMatrix =
    "-DefaultMatrix=0.707107,0,0.707107,0.253404,0.93358,-0.253404,-0.660141,0.358368,0.66014";

TEST(Options, KestrumsArgumentsAreReadAndUnusableOrUnknownOnesAreLeftWithAWarning) {
    struct Row {
        std::vector<std::string> arguments;
        int width, height;
        double zoom, matrixBottomLeft;
        std::size_t warnings;
    };
    // clang-format off
    const Row rows[] = {
        {{"m.mpd", "-SaveSnapshot=m.png", "-PreferenceSet=", "-SaveActualSize=0", "-SaveZoomToFit=1", "-SaveWidth=320",
          "-SaveHeight=240", "-DefaultZoom=0.95", kKestrumMatrix}, 320, 240, 0.95, -0.660141, 0},
        {{"m.mpd", "-savewidth=80", "-SAVEHEIGHT=60", "-defaultzoom=2", "-DEFAULTMATRIX=1,0,0,0,1,0,3,0,1"}, 80, 60, 2, 3, 0},
        {{"m.mpd", "-SaveWidth=wide", "-SaveHeight=0", "-DefaultZoom=-1", "-DefaultMatrix=1,0,0,0,1,0,3,0"}, 640, 480, 1, 0, 4},
        {{"m.mpd", "-SaveWidth=100000", "-SaveHeight=inf"}, 640, 480, 1, 0, 2},
        {{"m.mpd", "-Fog=1", "-Wireframe", "second.mpd"}, 640, 480, 1, 0, 3},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments[1]);
        const SnapshotOptions options = ParseSnapshotOptions(row.arguments);
        EXPECT_EQ(options.modelPath, "m.mpd");
        EXPECT_EQ(options.width, row.width);
        EXPECT_EQ(options.height, row.height);
        EXPECT_DOUBLE_EQ(options.zoom, row.zoom);
        EXPECT_DOUBLE_EQ(options.matrix.m[6], row.matrixBottomLeft);
        EXPECT_EQ(options.warnings.size(), row.warnings);
    }
}

struct ProgramResult {
    int exitCode = -1;  // -1 when the program did not end normally (a crash, or killed when too slow)
    std::string errors;
};

// Where runs keep parts unless a test names another place: never the user's own cache.
std::string SharedCacheHome() {
    static const TempDir folder;
    return folder.Path();
}

// Runs kestrum-snapshot as Kestrum does, with LDRAWDIR naming the parts library, XDG_CACHE_HOME
// the cache and, where given, another home folder. A run that has not ended after a minute is
// killed: a program that waits for ever must fail its test, not hang the suite.
ProgramResult RunSnapshotProgram(const std::vector<std::string>& arguments, const std::string& library,
                                 const std::string& home = {}, const std::string& cacheHome = SharedCacheHome()) {
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LDRAWDIR", QString::fromStdString(library));
    environment.insert("XDG_CACHE_HOME", QString::fromStdString(cacheHome));
    if (!home.empty()) environment.insert("HOME", QString::fromStdString(home));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(KESTRUM_BIN_DIR "/kestrum-snapshot", list);
    if (!process.waitForFinished(60'000)) {
        process.kill();
        process.waitForFinished(-1);
    }
    const int exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {exitCode, process.readAllStandardError().toStdString()};
}

QImage ReadPng(const std::string& path) { return QImage(QString::fromStdString(path), "png"); }

// Each run gets a parts library of its own, so whatever library this machine has plays no part.
class SnapshotProgram : public ::testing::Test {
protected:
    ProgramResult Run(const std::vector<std::string>& arguments) { return RunSnapshotProgram(arguments, library_); }

    TempDir work_;
    std::string library_ = work_.MakeDir("ldraw");
    std::string quad_ = work_.Write("quad.mpd", "0 FILE quad.ldr\n" + FacingQuad(4));
};

TEST_F(SnapshotProgram, ThePictureHasExactlyTheSizeAskedForAndEmptySizesGive640By480) {
    struct Row {
        const char *width, *height;
        QSize size;
    };
    const Row rows[] = {{"40", "30", {40, 30}},     {"80", "60", {80, 60}},     {"160", "120", {160, 120}},
                        {"320", "240", {320, 240}}, {"640", "480", {640, 480}}, {"1280", "960", {1280, 960}},
                        {"", "", {640, 480}}};
    const std::string picture = work_.Path("quad.png");
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.width) + " x " + row.height);
        std::filesystem::remove(picture);
        // The arguments exactly as Kestrum passes them.
        const ProgramResult result =
            Run({quad_, "-SaveSnapshot=" + picture, "-PreferenceSet=", "-SaveActualSize=0", "-SaveZoomToFit=1",
                 std::string("-SaveWidth=") + row.width, std::string("-SaveHeight=") + row.height, "-DefaultZoom=0.95",
                 kKestrumMatrix});
        EXPECT_EQ(result.exitCode, 0) << result.errors;
        EXPECT_EQ(ReadPng(picture).size(), row.size);
    }
}

TEST_F(SnapshotProgram, AModelOrPictureThatCannotBeUsedExitsWithOneAndWritesNothing) {
    const std::string picture = "-SaveSnapshot=" + work_.Path("out.png");
    struct Row {
        std::vector<std::string> arguments;
        std::string namedInMessage;
    };
    // clang-format off
    const Row rows[] = {
        {{work_.Path("absent.mpd"), picture}, "absent.mpd"},
        {{work_.MakeDir("models"), picture}, "models"},
        {{quad_, "-SaveSnapshot=" + work_.Path("no-such-folder/quad.png")}, "no-such-folder/quad.png"},
        {{quad_}, "-SaveSnapshot="},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.namedInMessage);
        const ProgramResult result = Run(row.arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.errors.find(row.namedInMessage), std::string::npos) << result.errors;
        // Only what the test made: ldraw/, models/, quad.mpd.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work_.Path()), {}), 3);
    }
}

TEST_F(SnapshotProgram, TheLibraryLdrawDirNamesGivesPartsAndColoursAndWhatItLacksIsCountedOnOneLine) {
    work_.Write("ldraw/parts/tile.dat", FacingQuad(16));
    work_.Write("ldraw/LDConfig.ldr", "0 !COLOUR Not_Blue CODE 1 VALUE #00A000 EDGE #333333\n");
    // The tile stands between boxes for seven missing parts, a brick twice, so it fills the
    // picture's centre.
    std::string text = "1 1 0 0 0 1 0 0 0 1 0 0 0 1 TILE.DAT\n";
    bool left = true;
    for (const char* part :
         {"3001.dat", "3001.dat", "3002.dat", "3003.dat", "3004.dat", "3005.dat", "3006.dat", "3007.dat"}) {
        text += std::string("1 4 ") + (left ? "-200" : "200") + " 0 0 1 0 0 0 1 0 0 0 1 " + part + "\n";
        left = !left;
    }
    const std::string model = work_.Write("tile.mpd", text);
    const ProgramResult result = Run({model, "-SaveSnapshot=" + work_.Path("tile.png"), "-Fog=1", "-SaveWidth=160"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(Looks(CentreOf(ReadPng(work_.Path("tile.png")))), "green");
    // Standard error names the unknown option, and counts the missing parts and names the first
    // five on one line, and says nothing else.
    EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 2) << result.errors;
    EXPECT_NE(result.errors.find("-Fog=1"), std::string::npos);
    EXPECT_NE(result.errors.find("7 parts not found in " + library_ +
                                 ", drawn as boxes: 3001.dat, 3002.dat, "
                                 "3003.dat, 3004.dat, 3005.dat and 2 more\n"),
              std::string::npos)
        << result.errors;
}

TEST_F(SnapshotProgram, WithoutALibraryAModelThatPlacesPartsGetsNoPictureAndTheUserIsToldWhereToPutOne) {
    if (std::filesystem::is_directory("/usr/share/ldraw")) GTEST_SKIP() << "this machine has /usr/share/ldraw";
    const std::string home = work_.MakeDir("home");
    const std::string picture = work_.Path("out.png");
    const std::string brick = work_.Write("brick.ldr", "1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n");
    // LDRAWDIR names a folder that is not there, and the home folder holds no library.
    const ProgramResult missing =
        RunSnapshotProgram({brick, "-SaveSnapshot=" + picture}, work_.Path("no-library"), home);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(picture));
    for (const std::string& said :
         {std::string("3001.dat"), "$LDRAWDIR (" + work_.Path("no-library") + ")", "~/ldraw (" + home + "/ldraw)",
          std::string("/usr/share/ldraw"), std::string("https://library.ldraw.org")})
        EXPECT_NE(missing.errors.find(said), std::string::npos) << said << "\n" << missing.errors;
    // A model that brings everything it draws needs no library.
    const ProgramResult whole = RunSnapshotProgram({quad_, "-SaveSnapshot=" + picture}, work_.Path("no-library"), home);
    EXPECT_EQ(whole.exitCode, 0) << whole.errors;
    EXPECT_EQ(whole.errors, "");
    EXPECT_TRUE(std::filesystem::exists(picture));
}

TEST_F(SnapshotProgram, ALibraryFileThatIsNoRegularFileOrOver64MiBIsNotReadAndAPartSoCountsAsMissing) {
    const std::string brick = work_.Write("brick.ldr", "1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n");
    const std::string picture = work_.Path("brick.png");
    struct Row {
        const char* what;
        std::string file;  // in the library
        std::function<void(const std::string&)> make;
        std::string said;
    };
    const Row rows[] = {
        {"a part that is a FIFO with no writer", "parts/3001.dat",
         [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, "it is a FIFO"},
        {"a part that is a device", "parts/3001.dat",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/null", path); }, "it is a device"},
        {"a part of 65 MiB", "parts/3001.dat",
         [](const std::string& path) {
             std::ofstream(path) << FacingQuad(16);
             std::filesystem::resize_file(path, std::uintmax_t{65} << 20);
         },
         "larger than 64 MiB"},
        {"a colour list that is a FIFO", "LDConfig.ldr",
         [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, "using the built-in colours"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A library whose part is a red quad, as its colour list would have it.
        std::filesystem::remove_all(library_);
        work_.Write("ldraw/parts/3001.dat", FacingQuad(16));
        work_.Write("ldraw/LDConfig.ldr", "0 !COLOUR Red CODE 4 VALUE #C00000 EDGE #333333\n");
        const std::string path = library_ + "/" + row.file;
        std::filesystem::remove(path);
        row.make(path);
        std::filesystem::remove(picture);
        const ProgramResult result = Run({brick, "-SaveSnapshot=" + picture});
        EXPECT_EQ(result.exitCode, 0) << result.errors;
        EXPECT_TRUE(std::filesystem::exists(picture));
        EXPECT_NE(result.errors.find(path), std::string::npos) << result.errors;
        EXPECT_NE(result.errors.find(row.said), std::string::npos) << result.errors;
        if (row.file.starts_with("parts/"))
            EXPECT_NE(result.errors.find("1 part not found in " + library_ + ", drawn as a box: 3001.dat\n"),
                      std::string::npos)
                << result.errors;
        else
            EXPECT_EQ(Looks(CentreOf(ReadPng(picture))), "red");
    }
}

TEST_F(SnapshotProgram, APictureTooLargeForTheFrameBufferLimitIsRefusedAtOnce) {
    const std::string picture = work_.Path("huge.png");
    const auto start = std::chrono::steady_clock::now();
    const ProgramResult result = Run({quad_, "-SaveSnapshot=" + picture, "-SaveWidth=8192", "-SaveHeight=8192"});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.errors.find("8192 x 8192"), std::string::npos) << result.errors;
    EXPECT_FALSE(std::filesystem::exists(picture));
}

TEST_F(SnapshotProgram, PartsKeptBetweenRunsDrawTheSamePictureUntilTheLibraryChangesAndABrokenCacheOnlyCostsTime) {
    // A red tile with an edge line across it, in a sub-part of its own.
    work_.Write("ldraw/parts/tile.dat", "1 16 0 0 0 1 0 0 0 1 0 0 0 1 s/face.dat\n2 24 -50 0 0 50 0 0\n");
    work_.Write("ldraw/parts/s/face.dat", FacingQuad(16));
    const std::string model = work_.Write("tile.ldr", "1 4 0 0 0 1 0 0 0 1 0 0 0 1 tile.dat\n");
    const std::string cache = work_.MakeDir("cache");
    const auto draw = [&](const std::string& cacheHome) {
        const std::string picture = work_.Path("tile.png");
        std::filesystem::remove(picture);
        const ProgramResult result =
            RunSnapshotProgram({model, "-SaveSnapshot=" + picture, "-SaveWidth=160"}, library_, {}, cacheHome);
        EXPECT_EQ(result.exitCode, 0) << result.errors;
        EXPECT_EQ(result.errors, "");
        return kestrum::test::ReadFile(picture);
    };
    const auto drawnAfresh = [&] { return draw(TempDir().Path()); };
    const std::string red = draw(cache);
    EXPECT_FALSE(std::filesystem::is_empty(cache + "/kestrum/snapshot-parts"));
    EXPECT_EQ(draw(cache), red);

    // The sub-part turns green: the same size, another time of change.
    work_.Write("ldraw/parts/s/face.dat", FacingQuad(2));
    kestrum::test::SetModified(work_.Path("ldraw/parts/s/face.dat"), 1'000'000'000);
    const std::string green = draw(cache);
    EXPECT_NE(green, red);
    EXPECT_EQ(green, drawnAfresh());

    // Every entry damaged, or a cache that cannot be made, gives the picture all the same.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(cache))
        if (entry.is_regular_file()) std::filesystem::resize_file(entry.path(), entry.file_size() / 2);
    EXPECT_EQ(draw(cache), green);
    EXPECT_EQ(draw(work_.Write("not-a-folder", "")), green);
}

// The chunks of a PNG file in order: each one's type and data.
std::vector<std::pair<std::string, QByteArray>> PngChunks(const QByteArray& png) {
    std::vector<std::pair<std::string, QByteArray>> chunks;
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const auto length = static_cast<qsizetype>(qFromBigEndian<quint32>(png.constData() + at));
        chunks.emplace_back(png.mid(at + 4, 4).toStdString(), png.mid(at + 8, length));
        at += 12 + length;
    }
    return chunks;
}

TEST(PngWriting, RowsAreLeftUnfilteredAndCompressedAtZlibsHighestLevelPixelsAndBytesAlwaysTheSame) {
    const Picture picture =
        RenderScene(BuildFromText(FacingQuad(4) + "2 0 -50 0 0 50 0 0\n").scene, {160, 120, 0.95, kKestrumView})
            .picture;
    const TempDir folder;
    ASSERT_EQ(WritePngWhole(picture, folder.Path("a.png")), "");
    ASSERT_EQ(WritePngWhole(picture, folder.Path("b.png")), "");
    const QByteArray png = QByteArray::fromStdString(kestrum::test::ReadFile(folder.Path("a.png")));
    EXPECT_EQ(png.toStdString(), kestrum::test::ReadFile(folder.Path("b.png")));

    QByteArray stream;
    for (const auto& [type, data] : PngChunks(png))
        if (type == "IDAT") stream += data;
    ASSERT_GE(stream.size(), 2);
    EXPECT_EQ(static_cast<std::uint8_t>(stream[1]) >> 6, 3) << "the zlib header's level";
    const qsizetype rowBytes = 3 * 160 + 1;
    QByteArray sized(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(rowBytes * 120), sized.data());
    const QByteArray rows = qUncompress(sized + stream);
    ASSERT_EQ(rows.size(), rowBytes * 120);
    for (int y = 0; y < 120; ++y) EXPECT_EQ(rows[y * rowBytes], '\0') << "the filter of row " << y;
    EXPECT_EQ(ReadPng(folder.Path("a.png")).convertToFormat(QImage::Format_RGB888), ToImage(picture));
}

// Twelve sub-files, each placing the next six times: about two billion quads from 2.8 KB.
std::string NestedSixfold() {
    std::string model;
    for (int level = 0; level < 12; ++level) {
        model += "0 FILE n" + std::to_string(level) + ".ldr\n";
        for (int copy = 0; copy < 6; ++copy)
            model +=
                "1 16 " + std::to_string(copy * 30) + " 0 0 1 0 0 0 1 0 0 0 1 n" + std::to_string(level + 1) + ".ldr\n";
    }
    return model + "0 FILE n12.ldr\n" + FacingQuad(4);
}

// Sub-files each placing the next, deeper than any call stack goes, the last one a quad.
std::string Chain(int length) {
    std::string model;
    for (int i = 0; i < length; ++i)
        model +=
            "0 FILE c" + std::to_string(i) + ".ldr\n1 16 0 0 1 1 0 0 0 1 0 0 0 1 c" + std::to_string(i + 1) + ".ldr\n";
    return model + "0 FILE c" + std::to_string(length) + ".ldr\n" + FacingQuad(4);
}

// Faces that each cover the whole picture: cheap to write, costly to draw.
std::string CoveringFaces(int count) {
    std::string model;
    for (int i = 0; i < count; ++i)
        model += "4 " + std::to_string(i % 16) + " -50 -50 " + std::to_string(i) + " 50 -50 " + std::to_string(i) +
                 " 50 50 " + std::to_string(i) + " -50 50 " + std::to_string(i) + "\n";
    return model;
}

// Ten seconds for any such file; a program built with the sanitizers runs several times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::chrono::seconds kHurtTimeLimit{60};
#else
constexpr std::chrono::seconds kHurtTimeLimit{10};
#endif

TEST_F(SnapshotProgram, AModelBuiltToHurtStillGivesAPictureOfWhatFitsWithinSecondsAndSaysWhatWasLeftOut) {
    struct Row {
        const char* what;
        std::string model;
        const char* message;
    };
    // clang-format off
    const Row rows[] = {
        {"sub-files nested twelve deep, each placed six times", NestedSixfold(), "model too large"},
        {"a chain of 50,000 sub-files", Chain(50'000), ""},
        {"20,000 faces each covering the picture", CoveringFaces(20'000), "model too costly to draw"},
        {"a part name a million words long", "1 4 0 0 0 1 0 0 0 1 0 0 0 1" + std::string(2'000'000, ' ') + "x\n",
         "part not found"},
    };
    // clang-format on
    const std::string picture = work_.Path("hurt.png");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::filesystem::remove(picture);
        const std::string model = work_.Write("hurt.mpd", row.model);
        const auto start = std::chrono::steady_clock::now();
        const ProgramResult result = Run({model, "-SaveSnapshot=" + picture, "-SaveWidth=320", "-SaveHeight=240"});
        EXPECT_LT(std::chrono::steady_clock::now() - start, kHurtTimeLimit);
        EXPECT_EQ(result.exitCode, 0) << result.errors;
        const QImage image = ReadPng(picture);
        EXPECT_EQ(image.size(), QSize(320, 240));
        EXPECT_NE(image.pixel(160, 120), qRgb(255, 255, 255));
        // One short line of report, or none where all of the model is drawn.
        EXPECT_LT(result.errors.size(), 300u) << result.errors.substr(0, 300);
        if (*row.message)
            EXPECT_NE(result.errors.find(row.message), std::string::npos) << result.errors;
        else
            EXPECT_EQ(result.errors, "");
    }
}

// Real models from many hands, drawn small to keep the run short; most of their parts are not
// in the corpus library and come out as boxes.
TEST(Corpus, EveryModelRendersWithTheCorpusLibrary) {
    const std::filesystem::path corpus = KESTRUM_CORPUS_DIR;
    if (!std::filesystem::is_directory(corpus / "models")) GTEST_SKIP() << "no corpus at " << corpus;
    const TempDir out;
    const std::string library =
        std::filesystem::is_directory(corpus / "parts") ? (corpus / "parts").string() : out.Path();
    int rendered = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus / "models")) {
        const std::string picture = out.Path(std::to_string(++rendered) + ".png");
        const ProgramResult result = RunSnapshotProgram(
            {entry.path().string(), "-SaveSnapshot=" + picture, "-SaveWidth=80", "-SaveHeight=60", kKestrumMatrix},
            library);
        EXPECT_EQ(result.exitCode, 0) << entry.path() << "\n" << result.errors;
        EXPECT_TRUE(std::filesystem::exists(picture)) << entry.path();
    }
    EXPECT_GT(rendered, 0);
}

}  // namespace
}  // namespace kestrum::snapshot::test
