/*
 * Tells from /proc whether processes and process groups still live, and waits for them with short
 * polls, for tests that start and kill real programs. ReadStatus takes the state letter and group
 * from a status file; GroupHasMemberAlive scans each numeric folder of /proc with it, and
 * GroupEnds and ProcessEnds poll fifty times, ten milliseconds apart. OnceFileExists polls on a Qt
 * timer instead, so the event loop keeps running while it waits.
 */
#include "tests/support/Processes.h"

#include <QTimer>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace kestrum::test {

namespace {

// A process's state letter and its process group, from /proc/<pid>/status
// ("State:\tS (sleeping)", "NSpgid:\t1234"). The program itself looks at
// /proc/<pid>/stat; the tests read another file another way, so that a fault
// in the program's reading cannot pass its own test.
struct StatusLines {
    char state = 0;
    long group = -1;
};

StatusLines ReadStatus(const std::filesystem::path& folder) {
    StatusLines status;
    std::ifstream file(folder / "status");
    for (std::string line; std::getline(file, line);) {
        // In "State:\tS (sleeping)" index 6 is the tab and index 7 the letter; a shorter line
        // leaves state 0.
        if (line.rfind("State:", 0) == 0 && line.size() > 7) status.state = line[7];
        // std::stol skips the tab and reads the first number on the line.
        if (line.rfind("NSpgid:", 0) == 0) status.group = std::stol(line.substr(7));
    }
    return status;
}

}  // namespace

bool GroupHasMemberAlive(pid_t group) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const StatusLines status = ReadStatus(entry.path());
        // State 0 means the status file could not be read, such as when the process went between
        // listing and reading.
        if (status.group == group && status.state != 'Z' && status.state != 'X' && status.state != 0) return true;
    }
    return false;
}

void OnceFileExists(const std::string& path, QObject& context, std::function<void()> then) {
    auto* watch = new QTimer(&context);
    // With context as receiver, the slot never runs once context is gone, and the timer, a child
    // of context, is deleted along with it.
    QObject::connect(watch, &QTimer::timeout, &context, [watch, path, then = std::move(then)] {
        if (!std::filesystem::exists(path)) return;
        watch->stop();
        // deleteLater, since deleting the timer inside its own timeout slot is not allowed.
        watch->deleteLater();
        then();
    });
    watch->start(20);
}

bool ProcessEnds(pid_t process) {
    const std::filesystem::path folder = "/proc/" + std::to_string(process);
    for (int wait = 0; wait < 50; ++wait) {
        const char state = ReadStatus(folder).state;
        // State 0 means the /proc folder could not be read, such as once the process has been
        // reaped.
        if (state == 0 || state == 'Z' || state == 'X') return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

bool GroupEnds(pid_t group) {
    for (int wait = 0; wait < 50; ++wait) {
        if (!GroupHasMemberAlive(group)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace kestrum::test
