// Times ScanModels against the least any scan must do: list the folder and
// read the first 4 KB of each model file. Both run side by side on the same
// folders, after one untimed pass that brings the files into the page cache.
// Also times the header reader on a 1 KB and on a 50 MB model.

#include "catalogue/HeaderReader.h"
#include "catalogue/ModelScan.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kPart = "1 16 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\r\n";

std::string SmallModel(std::size_t number) {
    return "0 FILE main.ldr\r\n0 Model " + std::to_string(number) +
           "\r\n0 Name: main.ldr\r\n0 Author: Some Builder [builder]\r\n0 !LDRAW_ORG Model\r\n"
           "0 !LICENSE Redistributable under CCAL version 2.0 : see CAreadme.txt\r\n0 // Peeron: " +
           std::to_string(number) + "-1\r\n\r\n" + kPart + kPart + kPart + kPart;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

fs::path MakeCollection(const fs::path& root, std::size_t count) {
    const fs::path folder = root / ("models-" + std::to_string(count));
    fs::create_directories(folder);
    for (std::size_t i = 0; i < count; ++i) WriteFile(folder / ("set" + std::to_string(i) + "-89.mpd"), SmallModel(i));
    return folder;
}

// The bare loop: list the folder, open each file, read its first 4 KB, close it.
std::size_t ListAndReadFirstBlocks(const std::string& folder) {
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) throw std::runtime_error("cannot list " + folder);
    std::size_t files = 0;
    char block[4096];
    while (const dirent* entry = ::readdir(listing)) {
        if (entry->d_name[0] == '.') continue;
        const std::string path = folder + "/" + entry->d_name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        if (::read(fd, block, sizeof block) > 0) ++files;
        ::close(fd);
    }
    ::closedir(listing);
    return files;
}

// The shortest of `rounds` timings of `work`, in seconds.
double BestSeconds(int rounds, const std::function<void()>& work) {
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

void CompareScan(const fs::path& folder, std::size_t count, int rounds) {
    const std::string path = folder.string();
    if (kestrum::ScanModels(path).models.size() != count || ListAndReadFirstBlocks(path) != count)
        throw std::runtime_error("unexpected number of models in " + path);
    double scan = 1e300;
    double bare = 1e300;
    // Alternate the two so that neither profits from a quieter moment of the
    // machine. The scan's list is freed after the clock stops: in a run it
    // lives on until the next scan replaces it.
    kestrum::Models models;
    for (int i = 0; i < rounds; ++i) {
        bare = std::min(bare, BestSeconds(1, [&] { ListAndReadFirstBlocks(path); }));
        scan = std::min(scan, BestSeconds(1, [&] { models = kestrum::ScanModels(path).models; }));
        models.clear();
    }
    const double perModel = 1e6 / static_cast<double>(count);
    std::printf("%7zu models: scan %8.1f ms (%5.2f us/model), list+read 4 KB %8.1f ms (%5.2f us/model), ratio %.2f\n",
                count, scan * 1e3, scan * perModel, bare * 1e3, bare * perModel, scan / bare);
}

void CompareHeaderCost(const fs::path& root) {
    const std::string header = SmallModel(1);
    const fs::path small = root / "small.mpd";
    const fs::path large = root / "large.mpd";
    WriteFile(small, header + std::string(1024 - std::min<std::size_t>(1024, header.size()), '\n'));
    std::string body = header;
    body.reserve(50u << 20);
    while (body.size() < (50u << 20)) body += kPart;
    WriteFile(large, body);

    const int reads = 2000;
    const double smallSeconds = BestSeconds(5, [&] {
        for (int i = 0; i < reads; ++i) kestrum::ReadModelHeader(small.string());
    });
    const double largeSeconds = BestSeconds(5, [&] {
        for (int i = 0; i < reads; ++i) kestrum::ReadModelHeader(large.string());
    });
    std::printf("header of a 1 KB model %.2f us, of a %zu MB model %.2f us (ratio %.2f)\n", smallSeconds * 1e6 / reads,
                fs::file_size(large) >> 20, largeSeconds * 1e6 / reads, largeSeconds / smallSeconds);
}

}  // namespace

// An optional argument caps the largest collection, for a quicker run.
int main(int argc, char** argv) {
    const std::size_t largest = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100000;
    const fs::path root = fs::temp_directory_path() / ("kestrum-bench-scan-" + std::to_string(::getpid()));
    fs::create_directories(root);
    try {
        CompareHeaderCost(root);
        for (const std::size_t count : {std::size_t{1000}, std::size_t{10000}, std::size_t{100000}}) {
            if (count > largest) break;
            const fs::path folder = MakeCollection(root, count);
            CompareScan(folder, count, count >= 100000 ? 3 : 11);
            fs::remove_all(folder);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_scan: %s\n", error.what());
        fs::remove_all(root);
        return EXIT_FAILURE;
    }
    fs::remove_all(root);
    return EXIT_SUCCESS;
}
