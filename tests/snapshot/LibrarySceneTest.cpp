#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>

#include "snapshot/LDConfigReader.h"
#include "snapshot/PartLibrary.h"
#include "tests/snapshot/SnapshotTestSupport.h"
#include "tests/support/TempDir.h"

// Small scenes of real parts from the complete library, where a part has its studs, tubes and
// edge lines as LDraw draws them.
namespace kestrum::snapshot::test {
namespace {

const std::filesystem::path kLibrary = std::filesystem::path(KESTRUM_CORPUS_DIR) / "ldraw";

class LibraryScene : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kLibrary / "parts" / "3001.dat")) GTEST_SKIP() << "no library at " << kLibrary;
    }

    BuiltScene Build(const std::string& model) const {
        PartSource source(SplitMpd(model), &parts_);
        return BuildScene(source, ReadLDConfig(kestrum::test::ReadFile((kLibrary / "LDConfig.ldr").string())));
    }

    // One of the corpus's models, or nothing where the corpus has no such model.
    std::optional<BuiltScene> BuildCorpusModel(const std::string& name) const {
        const std::filesystem::path file = std::filesystem::path(KESTRUM_CORPUS_DIR) / "models" / name;
        if (!std::filesystem::exists(file)) return std::nullopt;
        return Build(kestrum::test::ReadFile(file.string()));
    }

    PartLibrary parts_{kLibrary};
};

// A type 1 line placing `part` at `offset`, turned by `turn`.
std::string Placed(int colour, Vec3 offset, const Matrix3& turn, const std::string& part) {
    std::ostringstream line;
    line << "1 " << colour << ' ' << offset.x << ' ' << offset.y << ' ' << offset.z;
    for (const double value : turn.m) line << ' ' << value;
    line << ' ' << part << "\n";
    return line.str();
}

Matrix3 Transposed(const Matrix3& m) {
    return {{m.m[0], m.m[3], m.m[6], m.m[1], m.m[4], m.m[7], m.m[2], m.m[5], m.m[8]}};
}

// The scene with the lines of every instance of `mesh` left out.
Scene WithoutLinesOf(const Scene& scene, const Mesh* mesh) {
    Scene copy;
    for (const PartInstance& instance : scene.instances) {
        if (instance.mesh != mesh) {
            copy.instances.push_back(instance);
            continue;
        }
        Mesh& bare = copy.meshes.emplace_back(*mesh);
        bare.lines.clear();
        bare.studLines.clear();
        bare.optionalLines.clear();
        copy.instances.push_back({&bare, instance.placement, instance.colour});
    }
    return copy;
}

int DifferingPixels(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

// The pixels of the model: all but the white background joined to the picture's border, as the
// comparison with LeoCAD counts them, so that white enclosed by the model counts as the model's.
std::vector<QRgb> ModelPixels(const QImage& image) {
    const int width = image.width(), height = image.height();
    const QRgb white = qRgb(255, 255, 255);
    std::vector<bool> background(static_cast<std::size_t>(width) * height, false);
    std::vector<std::pair<int, int>> open;
    for (int x = 0; x < width; ++x) open.insert(open.end(), {{x, 0}, {x, height - 1}});
    for (int y = 0; y < height; ++y) open.insert(open.end(), {{0, y}, {width - 1, y}});
    while (!open.empty()) {
        const auto [x, y] = open.back();
        open.pop_back();
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        const std::size_t index = static_cast<std::size_t>(y) * width + x;
        if (background[index] || image.pixel(x, y) != white) continue;
        background[index] = true;
        open.insert(open.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    std::vector<QRgb> model;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (!background[static_cast<std::size_t>(y) * width + x]) model.push_back(image.pixel(x, y));
    return model;
}

double ModelLuma(const QImage& image) {
    const std::vector<QRgb> model = ModelPixels(image);
    double sum = 0;
    for (const QRgb p : model) sum += Luma(p);
    return model.empty() ? 255 : sum / model.size();
}

// The share of the model's pixels darker than a luma of 64.
double DarkShare(const QImage& image) {
    const std::vector<QRgb> model = ModelPixels(image);
    const auto dark = std::count_if(model.begin(), model.end(), [](QRgb p) { return Luma(p) < 64; });
    return model.empty() ? 0 : double(dark) / model.size();
}

TEST_F(LibraryScene, NoLineOfABrickHiddenBehindAPlateShowsInAPictureOrAThumbnail) {
    // A red 6 x 6 plate square to the view, its studs to the viewer; a black brick behind it, its
    // studs a unit clear of the plate's back; and two small plates far out to the sides, so that the
    // model is as wide as a large set and a pixel spans several units.
    const Matrix3 toModel = Transposed(kKestrumView);  // from the view's axes to the model's
    const Matrix3 facingViewer = toModel * Matrix3{{1, 0, 0, 0, 0, -1, 0, 1, 0}};
    const auto at = [&](double x, double depth) { return toModel * Vec3{x, 0, depth}; };
    const std::string model =
        Placed(4, at(0, 0), facingViewer, "3958.dat") + Placed(0, at(0, 8 + 1 + 4), facingViewer, "3001.dat") +
        Placed(1, at(-900, 0), Matrix3{}, "3024.dat") + Placed(1, at(900, 0), Matrix3{}, "3024.dat");
    const BuiltScene built = Build(model);
    ASSERT_EQ(built.missingParts, std::vector<std::string>{});
    const Mesh* brick = built.scene.instances.at(1).mesh;
    for (const auto& [width, height] : {std::pair{320, 240}, {80, 60}}) {
        SCOPED_TRACE(width);
        const ViewSettings view{width, height, 0.95, kKestrumView};
        EXPECT_EQ(DifferingPixels(Render(built.scene, view), Render(WithoutLinesOf(built.scene, brick), view)), 0);
    }
}

TEST_F(LibraryScene, ASetDrawnSmallKeepsTheEdgesWhereItsPartsMeet) {
    // A tall set, some four units to a pixel: its white stages are slopes and tiles set against
    // each other round a cylinder, and an edge where two of them meet often lies a little behind
    // the face of the one beside it. Hidden there, the stages came out lighter and less lined than
    // LeoCAD draws them, at a dark share of 0.304.
    const std::optional<BuiltScene> built = BuildCorpusModel("21309-1 - NASA Apollo Saturn V.mpd");
    if (!built) GTEST_SKIP() << "no Saturn V among the corpus models";
    ASSERT_EQ(built->missingParts, std::vector<std::string>{});
    const QImage picture = Render(built->scene, {320, 240, 0.95, kKestrumView});
    // LeoCAD's figures for the same picture.
    EXPECT_NEAR(ModelLuma(picture), 107.8, 3);
    EXPECT_NEAR(DarkShare(picture), 0.359, 0.05);
}

TEST_F(LibraryScene, AThumbnailShowsAWhiteSetInItsOwnColour) {
    // A small white set whose tall fin turns its face to the right. Lit as in a picture, at 0.875
    // of its colour, the fin read grey in a thumbnail, at a luma of 184.7.
    const std::optional<BuiltScene> built = BuildCorpusModel("4494-1 - Imperial Shuttle - Mini.mpd");
    if (!built) GTEST_SKIP() << "no Imperial Shuttle among the corpus models";
    ASSERT_EQ(built->missingParts, std::vector<std::string>{});
    // LeoCAD's picture of it at 320 x 240, shrunk by four.
    EXPECT_NEAR(ModelLuma(Render(built->scene, {80, 60, 0.95, kKestrumView})), 195.5, 5);
}

TEST_F(LibraryScene, StudOutlinesFadeWhereTheyWouldCloseUpIntoASmudge) {
    // A green 16 x 32 baseplate, and two small plates far out to the sides that make the model as
    // wide as a large set: a stud is some two pixels across, seen at a slant.
    const Matrix3 toModel = Transposed(kKestrumView);
    const auto at = [&](double x) { return toModel * Vec3{x, 0, 0}; };
    const auto scene = [&](const Matrix3& turn) {
        return Build(Placed(2, {}, turn, "3857.dat") + Placed(1, at(-1000), Matrix3{}, "3024.dat") +
                     Placed(1, at(1000), Matrix3{}, "3024.dat"));
    };
    const ViewSettings view{320, 240, 0.95, kKestrumView};
    const BuiltScene lying = scene(Matrix3{});
    ASSERT_EQ(lying.missingParts, std::vector<std::string>{});
    // LeoCAD shows about half of the plate's pixels dark; with every stud's outlines whole, nine in ten were.
    EXPECT_LT(DarkShare(Render(lying.scene, view)), 0.6);
    // Stood up, its studs towards the viewer, the studs keep their rings.
    const BuiltScene standing = scene(toModel * Matrix3{{1, 0, 0, 0, 0, -1, 0, 1, 0}});
    const Mesh* plate = standing.scene.instances.at(0).mesh;
    EXPECT_GT(DarkShare(Render(standing.scene, view)),
              DarkShare(Render(WithoutLinesOf(standing.scene, plate), view)) + 0.05);
}

TEST_F(LibraryScene, ASeeThroughBrickKeepsItsOutlineOverItsOwnFaces) {
    const BuiltScene built = Build("1 47 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n");
    const ViewSettings view{320, 240, 0.95, kKestrumView};
    const QImage whole = Render(built.scene, view);
    Scene linesAlone;
    for (const PartInstance& instance : built.scene.instances) {
        Mesh& lines = linesAlone.meshes.emplace_back(*instance.mesh);
        lines.triangles.clear();
        linesAlone.instances.push_back({&lines, instance.placement, instance.colour});
    }
    const QImage outline = Render(linesAlone, view);
    // The brick's outline: its pixels next to the background. There the outline's lines lie on the
    // brick's faces, and most show at least as dark as they do without the faces: a face laid over
    // its own line would lighten it. Some lie behind a stud, or share their pixel with a face.
    const auto white = [&](int x, int y) {
        return x < 0 || y < 0 || x >= whole.width() || y >= whole.height() || whole.pixel(x, y) == qRgb(255, 255, 255);
    };
    int edge = 0, kept = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) {
            if (white(x, y) || !(white(x - 1, y) || white(x + 1, y) || white(x, y - 1) || white(x, y + 1))) continue;
            ++edge;
            kept += Luma(whole.pixel(x, y)) <= Luma(outline.pixel(x, y)) + 2;
        }
    ASSERT_GT(edge, 500);
    EXPECT_GE(kept, edge / 2) << kept << " of " << edge;
}

TEST_F(LibraryScene, ASeeThroughBrickShowsItsFarWallsThroughItsNearOnesAsTintedGlass) {
    // LeoCAD's mean luma of a lone brick at 640 x 480 in trans-clear and in trans-red. Drawn from
    // outside alone, the clear brick was near white, at 246.
    const std::pair<int, double> leocad[] = {{47, 210.7}, {36, 84.2}};
    for (const auto& [colour, luma] : leocad) {
        SCOPED_TRACE(colour);
        const BuiltScene built = Build(Placed(colour, {}, Matrix3{}, "3001.dat"));
        EXPECT_NEAR(ModelLuma(Render(built.scene, {640, 480, 0.95, kKestrumView})), luma, 8);
    }
}

TEST_F(LibraryScene, AThumbnailOfAWhiteModelIsAsLightAsItsPictureShrunk) {
    // A wall of white bricks, 12 wide and 12 high, in bond.
    std::string model;
    for (int row = 0; row < 12; ++row)
        for (int column = 0; column < 12; ++column)
            model += Placed(15, {column * 40.0 + (row % 2) * 20, row * -24.0, 0}, Matrix3{}, "3001.dat");
    const BuiltScene built = Build(model);
    const QImage picture = Render(built.scene, {320, 240, 0.95, kKestrumView});
    const QImage thumbnail = Render(built.scene, {80, 60, 0.95, kKestrumView});
    // The picture shrunk by four, each pixel the mean of 4 x 4.
    QImage shrunk(80, 60, QImage::Format_RGB888);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            int r = 0, g = 0, b = 0;
            for (int k = 0; k < 16; ++k) {
                const QRgb p = picture.pixel(4 * x + k % 4, 4 * y + k / 4);
                r += qRed(p);
                g += qGreen(p);
                b += qBlue(p);
            }
            shrunk.setPixel(x, y, qRgb((r + 8) / 16, (g + 8) / 16, (b + 8) / 16));
        }
    EXPECT_GE(ModelLuma(picture), 150);
    EXPECT_NEAR(ModelLuma(thumbnail), ModelLuma(shrunk), 8);
}

}  // namespace
}  // namespace kestrum::snapshot::test
