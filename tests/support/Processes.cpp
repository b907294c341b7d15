#include "tests/support/Processes.h"

#include "platform/ProcessGroup.h"

#include <QTimer>

#include <chrono>
#include <filesystem>
#include <thread>

namespace kestrum::test {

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
        if (!GroupHasLivingProcess(group)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace kestrum::test
