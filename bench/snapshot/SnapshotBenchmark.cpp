// Times kestrum-snapshot. The corpus models are drawn by the program itself, started afresh for
// each picture as Kestrum starts it; the median of them is held to 70 ms at 320 x 240 and 250 ms
// at 1280 x 960. --program=PATH times another build of it (an older one, say) on the same models.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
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

// Starts `program` with `arguments` and LDRAWDIR set to `library`, its messages dropped, and
// waits for it; true when it exits 0.
bool RunProgram(const std::string& program, const std::vector<std::string>& arguments, const std::string& library) {
    std::vector<std::string> environment{"LDRAWDIR=" + library};
    for (char** variable = environ; *variable; ++variable)
        if (std::strncmp(*variable, "LDRAWDIR=", 9) != 0) environment.emplace_back(*variable);
    std::vector<char*> argv{const_cast<char*>(program.c_str())}, envp;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    for (const std::string& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failure = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return failure == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One corpus model drawn by the program, started anew each time.
void RegisterCorpusModel(const std::string& program, const fs::path& model, const fs::path& library, int width,
                         const fs::path& pictures) {
    const std::string goal = width <= 320 ? "median goal 70 ms" : "median goal 250 ms";
    const std::string name = "Corpus/" + std::to_string(width) + "/" + model.filename().string();
    benchmark::RegisterBenchmark(name.c_str(),
                                 [=](benchmark::State& state) {
                                     const std::vector<std::string> arguments =
                                         KestrumArguments(model.string(), (pictures / "model.png").string(), width);
                                     for (auto _ : state)
                                         if (!RunProgram(program, arguments, library.string())) {
                                             state.SkipWithError(("the program failed on " + model.string()).c_str());
                                             break;
                                         }
                                     state.SetLabel(goal);
                                 })
        ->UseRealTime()
        ->MinTime(0.3)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::string program = KESTRUM_BIN_DIR "/kestrum-snapshot";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--program=", 10) == 0) program = argv[i] + 10;
    const fs::path corpus = KESTRUM_CORPUS_DIR;
    const kestrum::test::TempDir pictures;
    if (fs::is_directory(corpus / "models")) {
        std::vector<fs::path> models;
        for (const auto& entry : fs::directory_iterator(corpus / "models")) models.push_back(entry.path());
        std::sort(models.begin(), models.end());
        for (const int width : {320, 1280})
            for (const fs::path& model : models)
                RegisterCorpusModel(program, model, corpus / "parts", width, pictures.Path());
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
