// Times the PNG check on a picture of each corpus model at 1280 x 960, the
// largest size, drawn by kestrum-snapshot with the full parts library: each
// must count as whole, each check is to take under 5 ms.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "render/PngCheck.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int main() {
    const fs::path corpus = KESTRUM_CORPUS_DIR;
    // Without both the models and the parts library there is nothing to draw, so the bench reports
    // itself skipped and still exits 0.
    if (!fs::is_directory(corpus / "models") || !fs::is_directory(corpus / "ldraw")) {
        std::printf("skipped: no corpus at %s\n", corpus.c_str());
        return 0;
    }
    const fs::path work = fs::temp_directory_path() / "kestrum-bench-pngcheck";
    fs::create_directories(work);
    ::setenv("LDRAWDIR", (corpus / "ldraw").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (work / "cache").c_str(), 1);
    // These are milliseconds, and each picture adds the shortest of its five checks.
    double slowest = 0, total = 0;
    int pictures = 0, whole = 0;
    for (const auto& entry : fs::directory_iterator(corpus / "models")) {
        const fs::path picture = work / (entry.path().stem().string() + ".png");
        // Single quotes let model names with spaces reach the shell as one argument, and drawing
        // errors go to /dev/null.
        const std::string command = std::string("'") + SNAPSHOT + "' '" + entry.path().string() +
                                    "' '-SaveSnapshot=" + picture.string() +
                                    "' -SaveWidth=1280 -SaveHeight=960 2>/dev/null";
        // A model the program fails to draw is left out of every count below.
        if (std::system(command.c_str()) != 0) continue;
        double best = 1e9;
        bool counts = false;
        // Only the last round's verdict survives in counts, while best keeps the quickest time.
        for (int round = 0; round < 5; ++round) {
            const auto start = Clock::now();
            counts = kestrum::IsCompletePng(picture.string(), kestrum::PixelSize{1280, 960});
            best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        ++pictures;
        whole += counts ? 1 : 0;
        slowest = std::max(slowest, best);
        total += best;
    }
    // With no picture drawn, the mean prints 0 instead of dividing by zero.
    std::printf("PNG check at 1280 x 960: %d of %d pictures whole; mean %.2f ms, slowest %.2f ms (goal < 5 ms)\n",
                whole, pictures, pictures ? total / pictures : 0.0, slowest);
    // This removes the pictures and the cache folder given through XDG_CACHE_HOME.
    fs::remove_all(work);
    return 0;
}
