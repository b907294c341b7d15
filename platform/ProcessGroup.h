#pragma once

#include <sys/types.h>

namespace kestrum {

// Sends `signal` to every process of the group; nothing for group 0 or less.
void SignalGroup(pid_t group, int signal);

// Whether a process of the group still runs. One that has ended but has not
// been reaped yet (an orphan whose new parent has not waited for it) does not
// count: it can do nothing more.
bool GroupHasLivingProcess(pid_t group);

}  // namespace kestrum
