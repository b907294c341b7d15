// Times the site stages of a Create run (listing, all-sets index, year index
// with year and model pages, history) against a plain loop that writes the same
// bytes to the same number of files, then times a second run on the unchanged
// models, which writes no model page. First it times reading a table of sets
// of Rebrickable's size.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <zlib.h>

#include "catalogue/BuildRecord.h"
#include "catalogue/FileDate.h"
#include "catalogue/SetsTable.h"
#include "listing/Listing.h"
#include "platform/FileSystem.h"
#include "platform/LongDate.h"
#include "platform/RegularFile.h"
#include "platform/StageHost.h"
#include "site/AllIndexPage.h"
#include "site/HistoryPage.h"
#include "site/YearIndexPage.h"
#include "tests/support/FixedLongDate.h"

namespace {

using namespace kestrum;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

class SilentHost : public StageHost {
public:
    void Advance(ProgressBar, long, long, std::string_view) override {}
    void ProcessEvents() override {}
};

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Models like a real collection: most names end in a year, every 50th has none,
// half carry a Peeron number; all model files were last changed a day ago.
Models MakeModels(int count) {
    const std::string date = FormatFileDate(static_cast<std::int64_t>(std::time(nullptr)) - 86400);
    Models models;
    models.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        char name[32];
        if (i % 50 == 0)
            std::snprintf(name, sizeof name, "%06d", i);
        else
            std::snprintf(name, sizeof name, "%06d-%02d", i, (i * 7) % 100);
        auto model = std::make_shared<cls_LDrawModel>();
        model->strMPDFileName = name;
        model->strModelName = "Model number " + std::to_string(i) + " & friends";
        model->strAuthor = "Ann Builder";
        model->strPeeron = i % 2 == 0 ? std::to_string(i) + "-1" : "";
        model->strMPDFileDate = date;
        model->strMPDFile = model->strMPDFileName + ".mpd";
        model->strMPDFileSize = std::to_string(1000 + (i * 7919) % 200000);
        model->strMPDFilePath = "/models/" + model->strMPDFile;
        model->identity = {1000 + (i * 7919) % 200000, 1'700'000'000'000'000'000 + i, 1'700'000'000'000'000'000 + i};
        models.push_back(std::move(model));
    }
    return models;
}

// The site stages, with the build record read before and written after them,
// as a run keeps it, or with time stamps alone deciding.
double RunSiteStages(const Models& models, const std::string& htmlPath, const std::string& listingPath,
                     bool withRecord = true) {
    SilentHost host;
    test::FixedLongDate date;
    RunJournal journal;
    const RunChoices choices;
    OutputFiles files(journal, choices);
    const std::string recordFile = htmlPath + "/builds.txt";
    const auto start = Clock::now();
    BuildRecord record;
    if (withRecord && fs::exists(recordFile)) record = BuildRecord::FromText(ReadRegularFile(recordFile, 1u << 30));
    const SiteContext site{htmlPath, "2.00", "Verholt", date, files, withRecord ? &record : nullptr};
    WriteListing(models, listingPath, files, host);
    WriteAllIndexPage(models, "allindex.htm", site, host);
    WriteYearIndexPage(models, site, true, host);
    WriteHistoryPage({}, site);
    if (withRecord && record.Changed()) files.Write(recordFile, record.Text());
    return SecondsSince(start);
}

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes a copy of every file of `sources` into `target` with open, write and
// close, timing only those three calls. Returns the seconds and counts the files.
double PlainWrites(const fs::path& sources, const fs::path& target, long& files) {
    double seconds = 0;
    for (const auto& entry : fs::directory_iterator(sources)) {
        const std::string bytes = ReadWhole(entry.path());
        const std::string path = (target / entry.path().filename()).string();
        const auto start = Clock::now();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::close(fd) != 0)
            throw std::runtime_error("cannot write " + path);
        seconds += SecondsSince(start);
        ++files;
    }
    return seconds;
}

long PeakMemoryMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The cost of creating files drifts on a busy file system, so the plain loop
// and the site run take turns, three rounds each, into fresh folders, and the
// medians are compared. Each timed part starts with nothing left to write back,
// so none pays for the one before. An untimed site run first provides the
// bytes that the plain loop writes. Folders are removed only at the end, since
// removing many files slows down the creation of the next ones.
void Measure(int modelCount, const fs::path& workFolder) {
    const Models models = MakeModels(modelCount);
    const fs::path sample = workFolder / "sample";
    fs::create_directories(sample);
    RunSiteStages(models, sample.string(), sample.string());

    std::vector<double> plain, first, flush, second;
    long files = 0;
    for (int round = 0; round < 3; ++round) {
        const fs::path plainFolder = workFolder / ("plain" + std::to_string(round));
        const fs::path siteFolder = workFolder / ("site" + std::to_string(round));
        fs::create_directories(plainFolder);
        fs::create_directories(siteFolder);
        files = 0;
        ::sync();
        plain.push_back(PlainWrites(sample, plainFolder, files));
        ::sync();
        first.push_back(RunSiteStages(models, siteFolder.string(), siteFolder.string()));
        // What a run adds before its closing message, so that its files survive a power cut.
        const auto flushStart = Clock::now();
        FlushToDisk(siteFolder.string());
        flush.push_back(SecondsSince(flushStart));
        ::sync();
        second.push_back(RunSiteStages(models, siteFolder.string(), siteFolder.string()));
    }
    const double firstRun = Median(first), plainRun = Median(plain), secondRun = Median(second);
    std::printf(
        "%7d models %7ld files | first run %7.3f s (%5.1f us/model) | flush to disk %6.3f s | plain writes"
        " %7.3f s | ratio %4.2f | second run %6.3f s = %4.2f of first | peak memory %4ld MB\n",
        modelCount, files, firstRun, firstRun * 1e6 / modelCount, Median(flush), plainRun, firstRun / plainRun,
        secondRun, secondRun / firstRun, PeakMemoryMegabytes());
    std::fflush(stdout);
}

// What the build record costs: a first and a second run with it and without
// it (time stamps alone deciding), taking turns, best of eight, since another
// program at work on the machine only ever makes a run slower.
void MeasureBuildRecord(int modelCount, const fs::path& workFolder) {
    const Models models = MakeModels(modelCount);
    double first[2] = {1e9, 1e9}, second[2] = {1e9, 1e9};
    for (int round = 0; round < 8; ++round)
        for (const bool withRecord : {round % 2 == 0, round % 2 != 0}) {
            const fs::path folder = workFolder / ("record" + std::to_string(round) + (withRecord ? "with" : "without"));
            fs::create_directories(folder);
            ::sync();
            first[withRecord] = std::min(first[withRecord], RunSiteStages(models, folder, folder, withRecord));
            second[withRecord] = std::min(second[withRecord], RunSiteStages(models, folder, folder, withRecord));
        }
    std::printf(
        "%7d models | build record: first run %.3f s against %.3f s (%+5.1f %%), second run %.3f s against "
        "%.3f s (%+5.1f %%) (goal <= +5 %%)\n",
        modelCount, first[1], first[0], 100 * (first[1] / first[0] - 1), second[1], second[0],
        100 * (second[1] / second[0] - 1));
    std::fflush(stdout);
}

// A table of sets as large as Rebrickable's, written plain and gzip-compressed.
void WriteSetsTables(const fs::path& plain, const fs::path& packed, int rows) {
    std::string text = "set_num,name,year,theme_id,num_parts,img_url\n";
    for (int i = 0; i < rows; ++i)
        text += std::to_string(1000 + i) + "-1,\"Set " + std::to_string(i) + ", with a comma\"," +
                std::to_string(1950 + i % 75) + ",158," + std::to_string(i % 3000) +
                ",https://cdn.rebrickable.com/media/sets/" + std::to_string(1000 + i) + "-1.jpg\n";
    std::ofstream(plain, std::ios::binary) << text;
    gzFile file = gzopen(packed.c_str(), "wb");
    gzwrite(file, text.data(), static_cast<unsigned>(text.size()));
    gzclose(file);
}

// What a sets table adds to a run: reading it once. Best of five.
void MeasureSetsTable(const fs::path& workFolder) {
    constexpr int kRows = 25'000;
    fs::create_directories(workFolder);
    const fs::path plain = workFolder / "sets.csv", packed = workFolder / "sets.csv.gz";
    WriteSetsTables(plain, packed, kRows);
    double plainBest = 1e9, packedBest = 1e9;
    for (int round = 0; round < 5; ++round) {
        auto start = Clock::now();
        if (ReadSetsTable(plain.string()).Size() != kRows) throw std::runtime_error("the table lost rows");
        plainBest = std::min(plainBest, SecondsSince(start));
        start = Clock::now();
        ReadSetsTable(packed.string());
        packedBest = std::min(packedBest, SecondsSince(start));
    }
    std::printf("sets table of %d rows: %.3f s plain, %.3f s gzip-compressed (goal < 0.100 s)\n", kRows, plainBest,
                packedBest);
}

}  // namespace

// Usage: bench_site [folder [model counts...]]. The counts default to 1,000,
// 10,000 and 100,000. The folder defaults to the memory file system where there
// is one: there the figures show what the program itself costs, while on a
// disk shared with other work they swing with the disk's write-back.
int main(int argc, char** argv) {
    const fs::path base = argc > 1                       ? fs::path(argv[1])
                          : fs::is_directory("/dev/shm") ? fs::path("/dev/shm")
                                                         : fs::temp_directory_path();
    std::vector<int> counts = {1000, 10000, 100000};
    if (argc > 2) counts.clear();
    for (int i = 2; i < argc; ++i) counts.push_back(std::atoi(argv[i]));

    std::string pattern = (base / "kestrum-bench-site-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 1;
    const fs::path root = pattern;
    std::printf("in %s\n", root.c_str());
    MeasureSetsTable(root / "sets");
    for (const int count : counts) Measure(count, root / std::to_string(count));
    MeasureBuildRecord(10'000, root / "record");
    fs::remove_all(root);
    return 0;
}
