#include "tests/support/Processes.h"

#include <QTimer>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

namespace kestrum::test {

namespace {

struct ProcessState {
    char state = 'Z';
    long group = 0;
};

// From /proc/<pid>/stat: "pid (name) state ppid pgrp ..."; the name may hold blanks and parentheses.
ProcessState ReadState(const std::filesystem::path& statFile) {
    std::ifstream in(statFile);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ProcessState process;
    const std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos) return process;
    long parent = 0;
    std::istringstream fields(text.substr(nameEnd + 1));
    fields >> process.state >> parent >> process.group;
    return process;
}

bool HasLivingProcess(pid_t group) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const ProcessState process = ReadState(entry.path() / "stat");
        if (process.group == group && process.state != 'Z' && process.state != 'X') return true;
    }
    return false;
}

}  // namespace

void OnceFileExists(const std::string& path, QObject& context, std::function<void()> then) {
    auto* watch = new QTimer(&context);
    QObject::connect(watch, &QTimer::timeout, &context, [watch, path, then = std::move(then)] {
        if (!std::filesystem::exists(path)) return;
        watch->stop();
        watch->deleteLater();
        then();
    });
    watch->start(20);
}

bool GroupEnds(pid_t group) {
    for (int wait = 0; wait < 50; ++wait) {
        if (!HasLivingProcess(group)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace kestrum::test
