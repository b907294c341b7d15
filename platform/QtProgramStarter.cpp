#include "platform/QtProgramStarter.h"

#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace kestrum {

namespace {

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

void SignalGroup(pid_t group, int signal) {
    if (group > 0) ::kill(-group, signal);
}

// Asks the group to end and kills it after the grace time, while an event loop waits for it.
void BeginEnding(QProcess& process, pid_t group) {
    SignalGroup(group, SIGTERM);
    QTimer::singleShot(QtProgramStarter::kGraceTime, &process, [group] { SignalGroup(group, SIGKILL); });
}

// The same when no event loop is left to wait in.
void EndNow(QProcess& process, pid_t group) {
    SignalGroup(group, SIGTERM);
    if (!process.waitForFinished(static_cast<int>(QtProgramStarter::kGraceTime.count()))) {
        SignalGroup(group, SIGKILL);
        process.waitForFinished();
    }
}

}  // namespace

QtProgramStarter::QtProgramStarter(std::optional<std::chrono::seconds> timeLimit) : timeLimit_(timeLimit) {}

ProgramRun QtProgramStarter::Run(const std::string& program, const std::vector<std::string>& arguments) {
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

    process.start();
    const auto group = static_cast<pid_t>(process.processId());
    // Set here too: whichever side runs first, the group exists before it is signalled.
    if (group > 0) ::setpgid(group, group);

    QTimer timeLimit;
    timeLimit.setSingleShot(true);
    QObject::connect(&timeLimit, &QTimer::timeout, &process, [&] {
        run.stopped = true;
        BeginEnding(process, group);
    });
    // A program that cannot be found fails inside start(), before any loop could see it.
    if (process.state() != QProcess::NotRunning) {
        if (timeLimit_) timeLimit.start(std::chrono::duration_cast<std::chrono::milliseconds>(*timeLimit_));
        running_ = &process;
        runningGroup_ = group;
        loop.exec();
        running_ = nullptr;
        runningGroup_ = 0;
    }
    // The loop also ends when the application quits; the program does not outlive the wait.
    if (process.state() != QProcess::NotRunning) {
        run.stopped = true;
        EndNow(process, group);
    }
    run.stopped = run.stopped || stopRequested_;
    // What a stopped program started in its group goes with it.
    if (run.stopped) SignalGroup(group, SIGKILL);

    run.output = process.readAll().toStdString();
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
    if (running_) BeginEnding(*running_, runningGroup_);
}

}  // namespace kestrum
