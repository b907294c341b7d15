// Times kestrum-snapshot. The corpus models are drawn by the program itself, started afresh for
// each picture as Kestrum starts it; the median of them is held to 70 ms at 320 x 240 and 250 ms
// at 1280 x 960 with the corpus's small library. Then each model's picture and thumbnail, as
// Kestrum asks for them, and the whole corpus so, one model after another, from an empty cache:
// where LDView runs here, it draws the same beside us, and its time and ours as a share of it
// are columns of their own; the whole corpus is held to a twentieth of LDView's time.
//
//   --program=PATH  times another build of kestrum-snapshot (an older one, say) on the same models
//   --library=PATH  the parts library (default: the corpus's small one, parts/)
//   --ldview=PATH   the LDView to compare with (default: ldview/ldview beside the corpus)

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "snapshot/SnapshotRun.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char* const kKestrumMatrix =
    "-DefaultMatrix=0.707107,0,0.707107,0.253404,0.93358,-0.253404,-0.660141,0.358368,0.66014";

// The arguments Kestrum passes for a picture of `width` x 3/4 `width`.
std::vector<std::string> KestrumArguments(const std::string& model, const std::string& picture, int width) {
    return {model,
            "-SaveSnapshot=" + picture,
            "-PreferenceSet=",
            "-SaveActualSize=0",
            "-SaveZoomToFit=1",
            "-SaveWidth=" + std::to_string(width),
            "-SaveHeight=" + std::to_string(width * 3 / 4),
            "-DefaultZoom=0.95",
            kKestrumMatrix};
}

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

// The whole run inside this process: read, place, draw and write the PNG.
void BM_SnapshotOfThousandSubModels(benchmark::State& state) {
    const kestrum::test::TempDir folder;
    const std::vector<std::string> arguments = KestrumArguments(
        folder.Write("grid.mpd", ThousandCubes()), folder.Path("grid.png"), static_cast<int>(state.range(0)));
    std::ostringstream messages;
    for (auto _ : state) {
        if (kestrum::snapshot::RunSnapshot(arguments, {}, messages) != 0) {
            state.SkipWithError(messages.str().c_str());
            break;
        }
    }
}
BENCHMARK(BM_SnapshotOfThousandSubModels)->Arg(320)->Arg(1280)->Unit(benchmark::kMillisecond);

// How a program is started: its environment beside this process's own, the variables named here
// taking the place of any of the same name.
struct Launch {
    std::string program;
    std::map<std::string, std::string> variables;
    std::vector<std::string> dropped;  // variables left out
};

// Starts the program with `arguments`, its output dropped, and waits for it; true when it exits 0.
bool RunProgram(const Launch& launch, const std::vector<std::string>& arguments) {
    std::vector<std::string> environment;
    for (const auto& [name, value] : launch.variables) environment.push_back(name + "=" + value);
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view entry(*variable);
        const std::string name(entry.substr(0, entry.find('=')));
        if (!launch.variables.contains(name) &&
            std::find(launch.dropped.begin(), launch.dropped.end(), name) == launch.dropped.end())
            environment.emplace_back(entry);
    }
    std::vector<char*> argv{const_cast<char*>(launch.program.c_str())}, envp;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    for (const std::string& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failure = posix_spawn(&child, launch.program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return failure == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A model's picture, 320 x 240, then its thumbnail, 80 x 60; the seconds they took, or a negative
// number when one failed.
double PictureAndThumbnail(const Launch& launch, const fs::path& model, const fs::path& pictures) {
    const auto start = std::chrono::steady_clock::now();
    for (const int width : {320, 80})
        if (!RunProgram(launch, KestrumArguments(model.string(), (pictures / "model.png").string(), width))) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Setting {
    Launch ours;
    std::optional<Launch> ldview;  // where it runs here
    fs::path pictures;
    double ldviewCorpusSeconds = 0;  // LDView's time for every model's picture and thumbnail
};

// One corpus model drawn by the program, started anew each time.
void RegisterCorpusModel(const Setting& setting, const fs::path& model, int width) {
    const std::string goal = width <= 320 ? "median goal 70 ms" : "median goal 250 ms";
    const std::string name = "Corpus/" + std::to_string(width) + "/" + model.filename().string();
    benchmark::RegisterBenchmark(name.c_str(),
                                 [=, &setting](benchmark::State& state) {
                                     const std::vector<std::string> arguments = KestrumArguments(
                                         model.string(), (setting.pictures / "model.png").string(), width);
                                     for (auto _ : state)
                                         if (!RunProgram(setting.ours, arguments)) {
                                             state.SkipWithError(("the program failed on " + model.string()).c_str());
                                             break;
                                         }
                                     state.SetLabel(goal);
                                 })
        ->UseRealTime()
        ->MinTime(0.3)
        ->Unit(benchmark::kMillisecond);
}

// A model's picture and thumbnail by the program, its cache kept from one run to the next, and
// beside it LDView's best of two.
void RegisterPictureAndThumbnail(Setting& setting, const fs::path& model) {
    const std::string name = "PictureAndThumbnail/" + model.filename().string();
    benchmark::RegisterBenchmark(
        name.c_str(),
        [=, &setting](benchmark::State& state) {
            double total = 0;
            for (auto _ : state) {
                const double seconds = PictureAndThumbnail(setting.ours, model, setting.pictures);
                if (seconds < 0) {
                    state.SkipWithError(("the program failed on " + model.string()).c_str());
                    return;
                }
                state.SetIterationTime(seconds);
                total += seconds;
            }
            if (!setting.ldview) return;
            double best = -1;
            for (int run = 0; run < 2; ++run)
                if (const double seconds = PictureAndThumbnail(*setting.ldview, model, setting.pictures);
                    seconds >= 0 && (best < 0 || seconds < best))
                    best = seconds;
            if (best < 0) return;
            setting.ldviewCorpusSeconds += best;
            state.counters["LDView_s"] = best;
            state.counters["of_LDView"] = total / static_cast<double>(state.iterations()) / best;
        })
        ->UseManualTime()
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
}

// Every model's picture and thumbnail, one after another, as a site's first run makes them, from
// an empty cache that fills as it goes; as a share of LDView's time for the same, where it ran.
void RegisterCorpusSerial(Setting& setting, const std::vector<fs::path>& models) {
    benchmark::RegisterBenchmark(
        "CorpusSerial/PictureAndThumbnail",
        [=, &setting](benchmark::State& state) {
            double total = 0;
            for (auto _ : state) {
                const kestrum::test::TempDir cache;
                Launch launch = setting.ours;
                launch.variables["XDG_CACHE_HOME"] = cache.Path();
                double seconds = 0;
                for (const fs::path& model : models) {
                    const double one = PictureAndThumbnail(launch, model, setting.pictures);
                    if (one < 0) {
                        state.SkipWithError(("the program failed on " + model.string()).c_str());
                        return;
                    }
                    seconds += one;
                }
                state.SetIterationTime(seconds);
                total += seconds;
            }
            state.SetLabel("goal: a twentieth of LDView's time");
            if (setting.ldviewCorpusSeconds <= 0) return;
            state.counters["LDView_s"] = setting.ldviewCorpusSeconds;
            state.counters["of_LDView"] = total / static_cast<double>(state.iterations()) / setting.ldviewCorpusSeconds;
        })
        ->UseManualTime()
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
}

// LDView as Kestrum's tests run it: without a display, with a home of its own whose settings turn
// off the part tracker's network check, with which it crashes or hangs on many models, without
// Mesa's shader cache, and with Mesa's software renderer in one thread, as our program draws in
// one. Nothing where it does not draw a picture here.
std::optional<Launch> LDViewLaunch(const std::string& program, const fs::path& library,
                                   const kestrum::test::TempDir& work) {
    if (!fs::exists(program)) return std::nullopt;
    const std::string home = work.MakeDir("ldview-home");
    work.Write("ldview-home/.ldviewrc", "[General]\nCheckPartTracker=0\n");
    Launch launch{program,
                  {{"LDRAWDIR", library.string()},
                   {"HOME", home},
                   {"MESA_SHADER_CACHE_DISABLE", "true"},
                   {"LP_NUM_THREADS", "1"}},
                  {"DISPLAY"}};
    const std::string model = work.Write("probe.ldr", "4 4 -50 -50 0 50 -50 0 50 50 0 -50 50 0\n");
    const std::string picture = work.Path("probe.png");
    if (!RunProgram(launch, KestrumArguments(model, picture, 80)) || !fs::exists(picture)) return std::nullopt;
    return launch;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const fs::path corpus = KESTRUM_CORPUS_DIR;
    std::string program = KESTRUM_BIN_DIR "/kestrum-snapshot", ldview = (corpus / ".." / "ldview" / "ldview").string();
    fs::path library = corpus / "parts";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("--program=")) program = argument.substr(10);
        if (argument.starts_with("--library=")) library = argument.substr(10);
        if (argument.starts_with("--ldview=")) ldview = argument.substr(9);
    }
    const kestrum::test::TempDir work;
    Setting setting;
    setting.pictures = work.MakeDir("pictures");
    setting.ours = {program, {{"LDRAWDIR", library.string()}, {"XDG_CACHE_HOME", work.MakeDir("cache")}}, {}};
    setting.ldview = LDViewLaunch(ldview, library, work);
    if (fs::is_directory(corpus / "models")) {
        std::vector<fs::path> models;
        for (const auto& entry : fs::directory_iterator(corpus / "models")) models.push_back(entry.path());
        std::sort(models.begin(), models.end());
        for (const int width : {320, 1280})
            for (const fs::path& model : models) RegisterCorpusModel(setting, model, width);
        for (const fs::path& model : models) RegisterPictureAndThumbnail(setting, model);
        RegisterCorpusSerial(setting, models);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
