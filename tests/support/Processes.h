#pragma once

#include <functional>
#include <string>
#include <sys/types.h>

class QObject;

namespace kestrum::test {

// Calls `then` from the event loop as soon as `path` exists: a program the
// test started has got as far as writing it. `context` owns the watch.
void OnceFileExists(const std::string& path, QObject& context, std::function<void()> then);

// Whether a process of the group still runs. A process that has ended but
// has not been reaped (an orphan whose new parent never waits) does not count.
bool GroupHasLivingProcess(pid_t group);

}  // namespace kestrum::test
