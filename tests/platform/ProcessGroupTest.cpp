#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/ProcessGroup.h"
#include "tests/support/Processes.h"

namespace kestrum {
namespace {

// Starts `command` under sh as the leader of a process group of its own.
pid_t StartGroup(const char* command) {
    const pid_t leader = ::fork();
    if (leader == 0) {
        ::setpgid(0, 0);
        ::execl("/bin/sh", "sh", "-c", command, static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    ::setpgid(leader, leader);
    return leader;
}

TEST(ProcessGroup, ALivingMemberCountsAndAnUnreapedOneDoesNot) {
    const pid_t group = StartGroup("exec sleep 30");
    EXPECT_TRUE(GroupHasLivingProcess(group));
    EXPECT_TRUE(test::GroupHasMemberAlive(group));

    ::kill(group, SIGKILL);
    // Killed and not yet waited for: a zombie, which can do nothing more.
    EXPECT_TRUE(test::GroupEnds(group));
    EXPECT_FALSE(GroupHasLivingProcess(group));
    ::waitpid(group, nullptr, 0);
    EXPECT_FALSE(GroupHasLivingProcess(group));
    EXPECT_FALSE(GroupHasLivingProcess(0));
    EXPECT_FALSE(GroupHasLivingProcess(-1));
}

TEST(ProcessGroup, ASignalReachesEveryMemberOfTheGroup) {
    const pid_t group = StartGroup("sleep 30 & sleep 30 & wait");
    ::usleep(100'000);  // the shell starts its two sleepers

    SignalGroup(group, SIGTERM);

    ::waitpid(group, nullptr, 0);
    EXPECT_TRUE(test::GroupEnds(group)) << "a sleeper of the group still runs";
    EXPECT_FALSE(GroupHasLivingProcess(group));
}

}  // namespace
}  // namespace kestrum
