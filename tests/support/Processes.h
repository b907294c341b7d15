#pragma once

#include <functional>
#include <string>
#include <sys/types.h>

class QObject;

namespace kestrum::test {

// Calls `then` from the event loop as soon as `path` exists: a program the
// test started has got as far as writing it. `context` owns the watch.
void OnceFileExists(const std::string& path, QObject& context, std::function<void()> then);

// Whether a process of the group runs, an unreaped one not counted; told
// apart from the program's own GroupHasLivingProcess.
bool GroupHasMemberAlive(pid_t group);

// Whether every process of the group has ended within half a second: a killed
// process takes a moment to die. One that has ended but has not been reaped
// (an orphan whose new parent never waits) counts as ended.
bool GroupEnds(pid_t group);

// Whether the process has ended within half a second, waited for or not.
bool ProcessEnds(pid_t process);

}  // namespace kestrum::test
