#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "snapshot/SnapshotRun.h"
#include "tests/support/TempDir.h"

namespace {

// A model of 1,000 placements of one sub-file of 12 triangles (a cube), ten by ten by ten,
// in five colours.
std::string ThousandCubes() {
    std::ostringstream model;
    model << "0 FILE grid.ldr\n0 Thousand cubes\n";
    const int colours[] = {1, 2, 4, 14, 15};
    for (int i = 0; i < 1000; ++i) {
        const int x = i % 10, y = (i / 10) % 10, z = i / 100;
        model << "1 " << colours[i % 5] << ' ' << x * 30 << ' ' << y * -30 << ' ' << z * 30
              << " 1 0 0 0 1 0 0 0 1 cube.ldr\n";
    }
    model << "0 NOFILE\n0 FILE cube.ldr\n"
             "4 16 -10 -10 -10 10 -10 -10 10 10 -10 -10 10 -10\n"
             "4 16 -10 -10 10 10 -10 10 10 10 10 -10 10 10\n"
             "4 16 -10 -10 -10 -10 10 -10 -10 10 10 -10 -10 10\n"
             "4 16 10 -10 -10 10 10 -10 10 10 10 10 -10 10\n"
             "4 16 -10 -10 -10 10 -10 -10 10 -10 10 -10 -10 10\n"
             "4 16 -10 10 -10 10 10 -10 10 10 10 -10 10 10\n"
             "0 NOFILE\n";
    return model.str();
}

// The whole run as Kestrum starts it: read, place, draw and write the PNG.
void BM_SnapshotOfThousandSubModels(benchmark::State& state) {
    const kestrum::test::TempDir folder;
    const std::string model = folder.Write("grid.mpd", ThousandCubes());
    const int width = static_cast<int>(state.range(0));
    const std::vector<std::string> arguments{
        model,
        "-SaveSnapshot=" + folder.Path("grid.png"),
        "-PreferenceSet=",
        "-SaveActualSize=0",
        "-SaveZoomToFit=1",
        "-SaveWidth=" + std::to_string(width),
        "-SaveHeight=" + std::to_string(width * 3 / 4),
        "-DefaultZoom=0.95",
        "-DefaultMatrix=0.707107,0,0.707107,0.253404,0.93358,-0.253404,-0.660141,0.358368,0.66014"};
    std::ostringstream messages;
    for (auto _ : state) {
        if (kestrum::snapshot::RunSnapshot(arguments, std::nullopt, messages) != 0) {
            state.SkipWithError(messages.str().c_str());
            break;
        }
    }
}
BENCHMARK(BM_SnapshotOfThousandSubModels)->Arg(320)->Arg(1280)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
