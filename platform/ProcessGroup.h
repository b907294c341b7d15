#pragma once

#include <set>
#include <sys/types.h>
#include <vector>

namespace kestrum {

// Sends `signal` to every process of the group; nothing for group 0 or less.
void SignalGroup(pid_t group, int signal);

// Whether a process of the group still runs. One that has ended but has not
// been reaped yet (an orphan whose new parent has not waited for it) does not
// count: it can do nothing more.
bool GroupHasLivingProcess(pid_t group);

// Makes this process the reaper of what its children leave behind: a process
// that loses its parent becomes this process's child instead of init's, also
// one that left its group and session (setsid), which a signal to the group
// no longer reaches.
void BecomeChildSubreaper();

// The children of this process but `known` ones, living or ended and not yet
// waited for: once the programs it started have ended, what they left behind.
std::vector<pid_t> ChildrenBut(const std::set<pid_t>& known);

}  // namespace kestrum
