#include "platform/QtProgramStarter.h"

#include <QEventLoop>
#include <QProcess>
#include <QStringList>

namespace kestrum {

namespace {

QStringList ToQStringList(const std::vector<std::string>& texts) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts) list.append(QString::fromStdString(text));
    return list;
}

}  // namespace

ProgramRun QtProgramStarter::Run(const std::string& program, const std::vector<std::string>& arguments) {
    QProcess process;
    process.setProgram(QString::fromStdString(program));
    process.setArguments(ToQStringList(arguments));
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());

    QEventLoop loop;
    bool failedToStart = false;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        failedToStart = true;
        loop.quit();
    });

    process.start();
    // A program that cannot be found fails inside start(), before any loop could see it.
    if (process.state() != QProcess::NotRunning) loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop also ends when the application quits; the program does not outlive the wait.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }

    ProgramRun run;
    run.started = !failedToStart;
    if (!run.started) {
        run.error = process.errorString().toStdString();
        return run;
    }
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = run.crashed ? 0 : process.exitCode();
    if (run.crashed) run.error = process.errorString().toStdString();
    return run;
}

}  // namespace kestrum
