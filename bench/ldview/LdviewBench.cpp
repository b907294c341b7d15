// Times LDView and kestrum-snapshot on the same corpus models with the full
// parts library, at 320 x 240 and at 80 x 60: the two take turns on each
// picture, and each keeps its best of two. LDView runs as Kestrum's tests run
// it (no display, a ~/.ldviewrc without the part tracker); kestrum-snapshot
// keeps its parts cache from the first turn to the second, as it does between
// a model's picture and thumbnail.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

const std::vector<std::string> kModels = {"4489-1-AT-AT-Mini",
                                          "8028-1 - TIE Fighter - Mini",
                                          "4096 - Micro Wheels - QB Formula1",
                                          "7140 - X-Wing Fighter",
                                          "6080 - Kings Castle",
                                          "10182 - Cafe Corner",
                                          "1682-1 - Space Shuttle",
                                          "75054-1 - AT-AT"};

double Seconds(const std::string& command) {
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0) return -1;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string Command(const std::string& program, const std::string& model, const fs::path& picture, int width) {
    return "'" + program + "' '" + KESTRUM_CORPUS_DIR "/models/" + model + ".mpd' '-SaveSnapshot=" + picture.string() +
           "' -SaveWidth=" + std::to_string(width) + " -SaveHeight=" + std::to_string(width * 3 / 4) +
           " -DefaultZoom=0.95 >/dev/null 2>&1";
}

}  // namespace

int main() {
    if (!fs::is_regular_file(LDVIEW) || !fs::is_directory(KESTRUM_CORPUS_DIR "/ldraw")) {
        std::printf("skipped: needs %s and the corpus at %s\n", LDVIEW, KESTRUM_CORPUS_DIR);
        return 0;
    }
    const fs::path work = fs::temp_directory_path() / "kestrum-bench-ldview";
    fs::create_directories(work / "home");
    std::ofstream(work / "home/.ldviewrc") << "[General]\nCheckPartTracker=0\n";
    ::setenv("HOME", (work / "home").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (work / "cache").c_str(), 1);
    ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    ::setenv("LDRAWDIR", KESTRUM_CORPUS_DIR "/ldraw", 1);
    ::unsetenv("DISPLAY");

    std::printf("%-36s %5s %10s %10s %8s\n", "model", "size", "LDView s", "ours s", "ours/LDV");
    double ldviewTotal = 0, oursTotal = 0;
    for (const std::string& model : kModels)
        for (const int width : {320, 80}) {
            double ldview = 1e9, ours = 1e9;
            for (int turn = 0; turn < 2; ++turn) {
                ldview = std::min(ldview, Seconds(Command(LDVIEW, model, work / "ldview.png", width)));
                ours = std::min(ours, Seconds(Command(SNAPSHOT, model, work / "ours.png", width)));
            }
            ldviewTotal += ldview;
            oursTotal += ours;
            std::printf("%-36s %5d %10.3f %10.3f %8.3f\n", model.c_str(), width, ldview, ours, ours / ldview);
        }
    std::printf("%-36s %5s %10.3f %10.3f %8.3f\n", "all", "", ldviewTotal, oursTotal, oursTotal / ldviewTotal);
    fs::remove_all(work);
    return 0;
}
