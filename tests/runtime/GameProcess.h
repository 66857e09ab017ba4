#pragma once
// Runs the game binary as a child process, the way a player or a script starts it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace tv::test {

struct GameRun {
    int status = 0;
    std::string err;  // what the game wrote to stderr
    bool Exited(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
    bool Failed() const { return !WIFEXITED(status) || WEXITSTATUS(status) != 0; }
    int Lines() const {
        int n = 0;
        for (char c : err) n += c == '\n';
        return n;
    }
};

struct GameOptions {
    bool unprivileged = false;  // run as "nobody" (permissions mean nothing to root)
    bool closedStderr = false;  // stderr and stdout a pipe nobody reads any more
};

/// Starts the game; returns its pid. stderr goes to `errFile` (unless closedStderr).
inline pid_t StartGame(const std::vector<std::string>& args, const std::filesystem::path& errFile,
                       const GameOptions& options = {}) {
    // Everything the child needs is made before the fork: after it, only plain system calls.
    std::vector<std::string> all{TOVANEL_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const uid_t uid = UnprivilegedUid();
    const gid_t gid = UnprivilegedGid();
    const std::string errPath = errFile.string();
    // Made here, open to all: an unprivileged game could not make it in the test's folder.
    ::close(::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    ::chmod(errPath.c_str(), 0666);
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    if (options.unprivileged && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
        _exit(126);
    int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    if (options.closedStderr) {
        int p[2];
        if (::pipe(p) != 0) _exit(126);
        ::close(p[0]);  // the reader is gone before the game writes a line
        ::dup2(p[1], 1);
        ::dup2(p[1], 2);
    } else {
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        ::dup2(null, 1);
        ::dup2(err, 2);
    }
    // The game must ignore SIGPIPE itself: start it with the default action.
    ::signal(SIGPIPE, SIG_DFL);
    ::execv(argv[0], argv.data());
    _exit(127);
}

/// Waits for the game to end; one still running after `timeoutSeconds` is killed and fails
/// the test (a game that never ends would stall the suite).
inline int WaitGame(pid_t pid, double timeoutSeconds = 60) {
    int status = 0;
    for (double waited = 0;; waited += 0.005) {
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid || (r < 0 && errno != EINTR)) return status;
        if (waited > timeoutSeconds) {
            ADD_FAILURE() << "the game did not end within " << timeoutSeconds << " s";
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return status;
        }
        ::usleep(5000);
    }
}

inline std::string ReadFileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Runs the game to its end.
inline GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& errFile,
                       const GameOptions& options = {}, double timeoutSeconds = 60) {
    GameRun r;
    r.status = WaitGame(StartGame(args, errFile, options), timeoutSeconds);
    if (!options.closedStderr) r.err = ReadFileText(errFile);
    return r;
}

}  // namespace tv::test
