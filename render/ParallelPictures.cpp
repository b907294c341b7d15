#include "render/ParallelPictures.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/EventPacing.h"
#include "render/RenderModelPictures.h"

namespace kestrum {

namespace {

// The command lines the rendering threads start, held until the waiting
// thread passes them on: the journal writes to the terminal, on which that
// thread also draws the progress line.
class StartedCommands : public RunJournal {
public:
    void LdviewStarting(const std::string& commandLine) override {
        const std::lock_guard lock(mutex_);
        lines_.push_back(commandLine);
    }
    void PassOn(RunJournal& journal) {
        std::vector<std::string> lines;
        {
            const std::lock_guard lock(mutex_);
            lines.swap(lines_);
        }
        for (const std::string& line : lines) journal.LdviewStarting(line);
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// What the rendering threads and the waiting thread share.
class JobBoard {
public:
    explicit JobBoard(std::size_t jobCount) : logs_(jobCount) {}

    // The next job to render, or nothing once all are taken or the run stops.
    std::optional<std::size_t> Take() {
        const std::lock_guard lock(mutex_);
        if (stopping_ || next_ >= logs_.size()) return std::nullopt;
        return next_++;
    }
    void Finish(std::size_t job, std::string log, std::exception_ptr failure) {
        {
            const std::lock_guard lock(mutex_);
            logs_[job] = std::move(log);
            finished_.push_back(job);
            ++finishedCount_;
            if (failure && !failure_) {
                failure_ = failure;
                stopping_ = true;
            }
        }
        changed_.notify_one();
    }
    void StopTaking() {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Waits a little for jobs to finish; gives those finished since the last call.
    std::vector<std::size_t> NewlyFinished() {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, kEventInterval, [&] { return !finished_.empty(); });
        std::vector<std::size_t> finished;
        finished.swap(finished_);
        return finished;
    }
    // Every job taken has finished, and no more will be taken.
    bool AllOver() {
        const std::lock_guard lock(mutex_);
        return finishedCount_ == next_ && (stopping_ || next_ == logs_.size());
    }
    std::string TakeLog(std::size_t job) {
        const std::lock_guard lock(mutex_);
        return std::move(logs_[job]);
    }
    std::exception_ptr Failure() {
        const std::lock_guard lock(mutex_);
        return failure_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> logs_;
    std::vector<std::size_t> finished_;
    std::size_t next_ = 0;
    std::size_t finishedCount_ = 0;
    bool stopping_ = false;
    std::exception_ptr failure_;
};

// Renders jobs until none is left; each model's log is kept apart until its turn comes.
void RenderJobs(std::vector<PictureJob>& jobs, JobBoard& board, const PictureWork& work, RunJournal& started) {
    while (const std::optional<std::size_t> job = board.Take()) {
        std::ostringstream log;
        std::exception_ptr failure;
        try {
            RenderJob(jobs[*job], work.settings, work.starter, log, started);
        } catch (...) {
            failure = std::current_exception();
        }
        board.Finish(*job, log.str(), failure);
    }
}

// Writes the logs of the jobs finished, in model order, as far as no earlier job is still at work.
class OrderedLog {
public:
    OrderedLog(std::vector<PictureJob>& jobs, JobBoard& board, std::ostream& log)
        : jobs_(jobs), board_(board), log_(log) {}
    void WriteReady() {
        for (; next_ < jobs_.size() && jobs_[next_].finished; ++next_) log_ << board_.TakeLog(next_);
        log_.flush();
    }
    // Once the run is over: what is there, skipping the models never rendered.
    void WriteRest() {
        for (; next_ < jobs_.size(); ++next_)
            if (jobs_[next_].finished) log_ << board_.TakeLog(next_);
        log_.flush();
    }

private:
    std::vector<PictureJob>& jobs_;
    JobBoard& board_;
    std::ostream& log_;
    std::size_t next_ = 0;
};

}  // namespace

void RenderInParallel(std::vector<PictureJob>& jobs, long modelCount, const PictureWork& work, int threads) {
    long done = modelCount - static_cast<long>(jobs.size());
    JobBoard board(jobs.size());
    StartedCommands started;
    OrderedLog log(jobs, board, work.log);
    std::vector<std::thread> renderers;
    const auto waitForRenderers = [&] {
        for (std::thread& renderer : renderers) renderer.join();
        renderers.clear();
    };
    for (std::size_t i = 0; i < std::min(jobs.size(), static_cast<std::size_t>(threads)); ++i)
        renderers.emplace_back([&] { RenderJobs(jobs, board, work, started); });
    try {
        for (bool over = false; !over;) {
            over = board.AllOver();
            started.PassOn(work.journal);
            for (const std::size_t job : board.NewlyFinished()) {
                FinishJob(jobs[job], work);
                work.host.Advance(ProgressBar::Pictures, ++done, modelCount, jobs[job].model->strMPDFileName);
            }
            log.WriteReady();
            if (!over) work.host.ProcessEvents();
        }
    } catch (...) {
        board.StopTaking();
        work.starter.Stop();
        waitForRenderers();
        for (const std::size_t job : board.NewlyFinished()) FinishJob(jobs[job], work);
        log.WriteRest();
        throw;
    }
    waitForRenderers();
    log.WriteRest();
    if (const std::exception_ptr failure = board.Failure()) std::rethrow_exception(failure);
}

}  // namespace kestrum
