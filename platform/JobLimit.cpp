#include "platform/JobLimit.h"

#include <algorithm>
#include <sys/resource.h>

namespace kestrum {

namespace {

constexpr int kFilesPerJob = 4;       // three measured, and one to spare
constexpr int kFilesForTheRest = 64;  // the folder locks, the scan, the pages being written, the log
constexpr int kMostJobs = 64;

}  // namespace

int MostJobsAtOnce() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kMostJobs;
    const auto files = static_cast<long long>(limit.rlim_cur);
    return static_cast<int>(std::clamp<long long>((files - kFilesForTheRest) / kFilesPerJob, 1, kMostJobs));
}

void RaiseOpenFileLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace kestrum
