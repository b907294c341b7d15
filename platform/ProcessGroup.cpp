/*
 * Signals process groups and scans /proc to tell whether a group still has a living member and
 * which children of this process are not yet known. ReadState parses one /proc/<pid>/stat entry,
 * and both scans run it over every numeric entry. After BecomeChildSubreaper, orphans of started
 * programs become children that ChildrenBut can find.
 */
#include "platform/ProcessGroup.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/FolderHandle.h"

namespace kestrum {

namespace {

struct ProcessState {
    // The defaults stand for a process that could not be read. State 'Z' counts as not living, and
    // parent 0 and group 0 never match, so a vanished entry is skipped.
    char state = 'Z';
    long parent = 0;
    long group = 0;
};

bool IsLiving(const ProcessState& process) { return process.state != 'Z' && process.state != 'X'; }

// From /proc/<pid>/stat: "pid (name) state ppid pgrp ..."; the name may hold blanks and parentheses.
ProcessState ReadState(int procFd, const char* pid) {
    ProcessState process;
    const int fd = ::openat(procFd, (std::string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return process;
    char text[512];
    // One byte is kept free for the terminator.
    const ssize_t length = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (length <= 0) return process;
    text[length] = '\0';
    // The last ')' ends the name, even when the name holds ')'. For example, "42 (a) b) S 1 42"
    // gives state 'S', parent 1 and group 42. Fields that sscanf does not reach keep their
    // defaults.
    const char* nameEnd = std::strrchr(text, ')');
    if (nameEnd) std::sscanf(nameEnd + 1, " %c %ld %ld", &process.state, &process.parent, &process.group);
    return process;
}

bool IsNumber(const char* name) { return *name && std::strspn(name, "0123456789") == std::strlen(name); }

}  // namespace

void SignalGroup(pid_t group, int signal) {
    // A negative pid sends the signal to the whole group. The result is ignored.
    if (group > 0) ::kill(-group, signal);
}

bool GroupHasLivingProcess(pid_t group) {
    // No member at all, not even an unreaped one: the usual case, told without reading /proc.
    if (group <= 0 || (::kill(-group, 0) != 0 && errno == ESRCH)) return false;
    const FolderHandle proc(::opendir("/proc"));
    // Without /proc, the group counts as living, since kill did not report it gone.
    if (!proc) return true;
    while (const dirent* entry = ::readdir(proc.get())) {
        if (!IsNumber(entry->d_name)) continue;
        const ProcessState process = ReadState(::dirfd(proc.get()), entry->d_name);
        // A group made only of zombies falls through to false.
        if (process.group == group && IsLiving(process)) return true;
    }
    return false;
}

void BecomeChildSubreaper() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }

std::vector<pid_t> ChildrenBut(const std::set<pid_t>& known) {
    std::vector<pid_t> children;
    const FolderHandle proc(::opendir("/proc"));
    if (!proc) return children;
    const long self = ::getpid();
    while (const dirent* entry = ::readdir(proc.get())) {
        if (!IsNumber(entry->d_name)) continue;
        const ProcessState process = ReadState(::dirfd(proc.get()), entry->d_name);
        const auto pid = static_cast<pid_t>(std::atol(entry->d_name));
        // 'X' is left out, but 'Z' is kept, because a zombie child still waits to be reaped. Pids
        // in `known` are skipped.
        if (process.parent == self && process.state != 'X' && !known.contains(pid)) children.push_back(pid);
    }
    return children;
}

}  // namespace kestrum
