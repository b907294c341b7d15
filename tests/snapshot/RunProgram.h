#pragma once

#include <string>
#include <utility>
#include <vector>

#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kestrum::snapshot::test {

struct ProgramResult {
    int exitCode = -1;  // -1 when the program did not end normally (a crash)
    std::string errors;
};

// Runs kestrum-snapshot with the arguments and extra environment variables, its standard error
// collected through a file so a chatty run cannot fill a pipe and stall.
inline ProgramResult RunSnapshotProgram(const std::vector<std::string>& arguments,
                                        const std::vector<std::pair<std::string, std::string>>& environment,
                                        const std::string& errorFile) {
    const std::string program = KESTRUM_BIN_DIR "/kestrum-snapshot";
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
        const int fd = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) ::dup2(fd, STDERR_FILENO);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ProgramResult result;
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (const int fd = ::open(errorFile.c_str(), O_RDONLY); fd >= 0) {
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) result.errors.append(buffer, static_cast<std::size_t>(n));
        ::close(fd);
    }
    return result;
}

}  // namespace kestrum::snapshot::test
