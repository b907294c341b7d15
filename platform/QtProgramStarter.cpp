#include "platform/QtProgramStarter.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/EventPacing.h"
#include "platform/ProcessGroup.h"

namespace kestrum {

namespace {

using Milliseconds = std::chrono::milliseconds;

// How often a waiting run looks at its clock, a stop request and the grace time.
constexpr int kTickMilliseconds = 100;
// A tick that comes much later than asked means this program was not running
// in between; no more than this much of such a gap counts as time the program had.
constexpr qint64 kLongestTickMilliseconds = 1000;

QStringList ToQStringList(const std::vector<std::string>& texts) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts) list.append(QString::fromStdString(text));
    return list;
}

// QProcess words a failed start "execve: No such file or directory"; the
// user needs only the system's reason.
std::string PlainReason(const QString& errorString) {
    static const QRegularExpression systemCall(QStringLiteral("^exec[a-z]*: "));
    return QString(errorString).remove(systemCall).toStdString();
}

// The program and everything it starts share a process group named after the
// program's process id, so that one signal reaches them all.
void RunInGroupOfItsOwn(QProcess& process) {
    process.setChildProcessModifier([] {
        ::setpgid(0, 0);
        // Should Kestrum itself be killed, the program goes with it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
}

// Waits, taking events, until nothing of the group runs or the grace time is over.
void WaitForGroupToEnd(pid_t group) {
    QElapsedTimer waited;
    waited.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!GroupHasLivingProcess(group) || waited.elapsed() >= QtProgramStarter::kGraceTime.count()) loop.quit();
    });
    poll.start(kEventInterval);
    if (GroupHasLivingProcess(group)) loop.exec();
}

// What a program left behind when it exited (a child it started and forgot)
// is asked to end, and killed after the grace time.
void EndWhatIsLeft(pid_t group) {
    if (!GroupHasLivingProcess(group)) return;
    SignalGroup(group, SIGTERM);
    WaitForGroupToEnd(group);
    SignalGroup(group, SIGKILL);
}

// Ending a program when no event loop is left to wait in (the application quits).
void EndNow(QProcess& process, pid_t group) {
    SignalGroup(group, SIGTERM);
    if (!process.waitForFinished(static_cast<int>(QtProgramStarter::kGraceTime.count()))) {
        SignalGroup(group, SIGKILL);
        process.waitForFinished();
    }
}

// The time a program has had, counting only the time in which this one ran.
class AwakeClock {
public:
    AwakeClock() { sinceTick_.start(); }
    Milliseconds Tick() {
        awake_ += Milliseconds(std::min(sinceTick_.restart(), kLongestTickMilliseconds));
        return awake_;
    }

private:
    QElapsedTimer sinceTick_;
    Milliseconds awake_{0};
};

}  // namespace

QtProgramStarter::QtProgramStarter(std::optional<std::chrono::seconds> timeLimit) : timeLimit_(timeLimit) {
    BecomeChildSubreaper();
}

ProgramRun QtProgramStarter::Run(const std::string& program, const std::vector<std::string>& arguments,
                                 const OutputSink& output) {
    ProgramRun run;
    if (stopRequested_) {
        run.stopped = true;
        return run;
    }
    QProcess process;
    process.setProgram(QString::fromStdString(program));
    process.setArguments(ToQStringList(arguments));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    RunInGroupOfItsOwn(process);

    QEventLoop loop;
    bool failedToStart = false;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        failedToStart = true;
        loop.quit();
    });
    // Read as it comes, so that a program that prints without end costs no memory.
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
        const QByteArray chunk = process.readAllStandardOutput();
        output(std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size())));
    });

    pid_t group = 0;
    {
        const std::lock_guard lock(mutex_);
        process.start();
        group = static_cast<pid_t>(process.processId());
        // Set here too: whichever side runs first, the group exists before it is signalled.
        if (group > 0) ::setpgid(group, group);
        if (process.state() != QProcess::NotRunning) {
            runningGroups_.insert(group);
            // A stop that came while this program was being started.
            if (stopRequested_) SignalGroup(group, SIGTERM);
        }
    }

    // A program that cannot be found fails inside start(), before any loop could see it.
    if (process.state() != QProcess::NotRunning) {
        AwakeClock clock;
        std::optional<QElapsedTimer> ending;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            const bool timedOut = timeLimit_ && clock.Tick() >= *timeLimit_;
            if (!ending && (timedOut || stopRequested_)) {
                run.stopped = true;
                SignalGroup(group, SIGTERM);
                ending.emplace().start();
            }
            if (ending && ending->elapsed() >= kGraceTime.count()) SignalGroup(group, SIGKILL);
        });
        tick.start(kTickMilliseconds);
        loop.exec();
        Unregister(group);
    }
    // The loop also ends when the application quits; the program does not outlive the wait.
    if (process.state() != QProcess::NotRunning) {
        run.stopped = true;
        EndNow(process, group);
    }
    if (const QByteArray rest = process.readAllStandardOutput(); !rest.isEmpty())
        output(std::string_view(rest.constData(), static_cast<std::size_t>(rest.size())));
    run.stopped = run.stopped || stopRequested_;
    // What a stopped program started in its group goes with it at once; what a
    // finished one left behind is asked to end first.
    if (run.stopped)
        SignalGroup(group, SIGKILL);
    else
        EndWhatIsLeft(group);
    EndLeftBehind();

    run.started = !failedToStart;
    if (!run.started) {
        run.error = PlainReason(process.errorString());
        return run;
    }
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = run.crashed ? 0 : process.exitCode();
    if (run.crashed) run.error = process.errorString().toStdString();
    return run;
}

void QtProgramStarter::Stop() {
    stopRequested_ = true;
    // The waiting runs kill their groups once the grace time is over.
    const std::lock_guard lock(mutex_);
    for (const pid_t group : runningGroups_) SignalGroup(group, SIGTERM);
}

void QtProgramStarter::EndLeftBehind() {
    QElapsedTimer waited;
    waited.start();
    std::set<pid_t> asked;
    for (;;) {
        std::vector<pid_t> living;
        {
            const std::lock_guard lock(mutex_);
            for (const pid_t child : ChildrenBut(runningGroups_)) {
                if (::waitpid(child, nullptr, WNOHANG) != 0) continue;  // it had ended already
                living.push_back(child);
                const bool killNow = waited.elapsed() >= kGraceTime.count();
                if (killNow || asked.insert(child).second) ::kill(child, killNow ? SIGKILL : SIGTERM);
            }
        }
        // A process killed in the middle of a system call that never returns cannot be waited for.
        if (living.empty() || waited.elapsed() >= 2 * kGraceTime.count()) return;
        QThread::msleep(static_cast<unsigned long>(kEventInterval.count()));
    }
}

void QtProgramStarter::Unregister(pid_t group) {
    const std::lock_guard lock(mutex_);
    runningGroups_.erase(group);
}

}  // namespace kestrum
