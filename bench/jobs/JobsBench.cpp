// Times a picture run of kestrum --create --pictures --render-all at several
// --jobs: with kestrum-snapshot on the corpus models (or on generated ones
// where the corpus is absent), held to --jobs 2 taking at most 0.6 of --jobs 1
// on two cores; and with an LDView that sleeps 0.25 s an image, held to
// --jobs 8 taking at most 0.2 of --jobs 1. Each figure is the best of a few runs.

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A model of a few dozen bricks in a row, all in the file itself.
std::string GeneratedModel(int number) {
    std::string model = "0 FILE main.ldr\n0 Generated " + std::to_string(number) + "\n";
    for (int i = 0; i < 40 + number; ++i)
        model +=
            "1 " + std::to_string(1 + i % 15) + " " + std::to_string(i * 20) + " 0 0 1 0 0 0 1 0 0 0 1 brick.ldr\n";
    return model +
           "0 FILE brick.ldr\n"
           "4 16 -10 0 -10 10 0 -10 10 0 10 -10 0 10\n4 16 -10 24 -10 10 24 -10 10 24 10 -10 24 10\n"
           "4 16 -10 0 -10 10 0 -10 10 24 -10 -10 24 -10\n4 16 -10 0 10 10 0 10 10 24 10 -10 24 10\n"
           "4 16 -10 0 -10 -10 0 10 -10 24 10 -10 24 -10\n4 16 10 0 -10 10 0 10 10 24 10 10 24 -10\n";
}

// The corpus models Kestrum reads (*.mpd) into `folder`, or `count` generated ones.
int FillModels(const kestrum::test::TempDir& work, const std::string& folder, int count) {
    const fs::path models = work.MakeDir(folder);
    const fs::path corpus = fs::path(KESTRUM_CORPUS_DIR) / "models";
    int found = 0;
    if (count == 0 && fs::is_directory(corpus)) {
        for (const auto& entry : fs::directory_iterator(corpus))
            if (entry.path().extension() == ".mpd") {
                fs::create_symlink(entry.path(), models / entry.path().filename());
                ++found;
            }
        return found;
    }
    for (; found < (count ? count : 40); ++found)
        work.Write(folder + "/gen-" + std::to_string(found) + ".mpd", GeneratedModel(found));
    return found;
}

// The settings of a site in `folder`, whose models are in its "models".
std::string WriteSettings(const kestrum::test::TempDir& work, const std::string& folder, const std::string& ldview) {
    const fs::path base = work.Path(folder);
    work.MakeDir(folder + "/site/picture");
    work.MakeDir(folder + "/site/thumbs");
    return work.Write(folder + "/site.ini",
                      "[PATH]\nMPD=" + (base / "models").string() + "\nHTML=" + (base / "site").string() +
                          "\nPICTURE=" + (base / "site/picture").string() +
                          "\nTHUMBNAIL=" + (base / "site/thumbs").string() + "\nLISTING=" + (base / "site").string() +
                          "\n[LDVIEW]\nPATH=" + ldview + "\nPICTURERESOLUTION=320\nTHUMBNAILRESOLUTION=80\n");
}

// Seconds a picture run takes, the best of `rounds`.
double BestRun(const fs::path& settings, int jobs, int rounds) {
    const std::string jobsText = std::to_string(jobs), settingsText = settings.string();
    std::vector<const char*> arguments{
        KESTRUM_BIN_DIR "/kestrum", "--create",   "--pictures",         "--render-all", "--quiet", "--jobs",
        jobsText.c_str(),           "--settings", settingsText.c_str(), nullptr};
    double best = 1e9;
    for (int round = 0; round < rounds; ++round) {
        const auto start = Clock::now();
        pid_t child = 0;
        if (::posix_spawn(&child, arguments[0], nullptr, nullptr, const_cast<char**>(arguments.data()), environ) != 0)
            return -1;
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::printf("  (a run ended with status %d)\n", status);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

void Compare(const char* what, const fs::path& settings, int models, const std::vector<int>& jobs, int rounds,
             double goal) {
    std::printf("%s, %d models:\n", what, models);
    BestRun(settings, 1, 1);  // the pictures exist from here on, as in a redraw
    const double serial = BestRun(settings, 1, rounds);
    std::printf("  --jobs 1  %7.2f s\n", serial);
    for (const int count : jobs) {
        const double parallel = BestRun(settings, count, rounds);
        std::printf("  --jobs %d  %7.2f s  %.2f of --jobs 1\n", count, parallel, parallel / serial);
    }
    std::printf("  goal: --jobs %d at most %.1f of --jobs 1\n", jobs.back(), goal);
}

}  // namespace

int main() {
    kestrum::test::TempDir work;
    const fs::path base = work.Path();
    ::setenv("XDG_STATE_HOME", (base / "state").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (base / "config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (base / "cache").c_str(), 1);
    ::setenv("LDRAWDIR", KESTRUM_CORPUS_DIR, 1);

    const int corpusModels = FillModels(work, "snapshot/models", 0);
    Compare("kestrum-snapshot", WriteSettings(work, "snapshot", KESTRUM_BIN_DIR "/kestrum-snapshot"), corpusModels, {2},
            3, 0.6);
    const int generated = FillModels(work, "sleeping/models", 16);
    Compare("an LDView that sleeps 0.25 s an image", WriteSettings(work, "sleeping", SLEEPING_LDVIEW), generated,
            {4, 8}, 1, 0.2);
    return 0;
}
