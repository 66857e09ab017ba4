/*
 * Opens addresses by starting a separate program. OpenURL filters the address and hands it to the
 * launcher, by default SpawnDetached, which finds the program, sets up its streams, session and
 * signals, spawns it and leaves a thread to collect it. A true result means the program was
 * started, not that it managed to open the address.
 */
#include "engine/platform/DesktopUrlOpener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace tv {
namespace {

// PATH search done by hand so a missing program is known before anything is started.
std::string FindProgram(const std::string& program) {
    if (program.empty()) return {};
    // A name with a slash is a path already and is checked as it stands, without the PATH search.
    if (program.find('/') != std::string::npos)
        return ::access(program.c_str(), X_OK) == 0 ? program : std::string();
    const char* path = std::getenv("PATH");
    std::string_view dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const size_t colon = dirs.find(':');
        std::string_view dir = dirs.substr(0, colon);
        // An empty PATH entry means the current directory: "/usr/bin::/bin" is searched as
        // "/usr/bin", ".", "/bin".
        if (dir.empty()) dir = ".";
        std::string full;
        full.reserve(dir.size() + 1 + program.size());
        full.append(dir).append(1, '/').append(program);
        if (::access(full.c_str(), X_OK) == 0) return full;
        // No colon left means the last entry has been tried; this must come before remove_prefix,
        // which needs a real position.
        if (colon == std::string_view::npos) return {};
        dirs.remove_prefix(colon + 1);
    }
}

}  // namespace

DesktopUrlOpener::DesktopUrlOpener(Launcher launcher, std::string program)
    : launcher_(launcher ? std::move(launcher) : Launcher(&DesktopUrlOpener::SpawnDetached)),
      program_(std::move(program)) {}

bool DesktopUrlOpener::OpenURL(std::string_view url) {
    if (!IsOpenable(url)) {
        Log::Warning("refused to open address: " + std::string(url.substr(0, 200)));
        return false;
    }
    Log::Info("open address " + std::string(url));
    return launcher_(program_, {std::string(url)});
}

bool DesktopUrlOpener::SpawnDetached(const std::string& program, const std::vector<std::string>& args) {
    const std::string path = FindProgram(program);
    if (path.empty()) {
        Log::Info(program + " is not installed; nothing opened");
        return false;
    }
    std::vector<char*> argv;
    // argv only borrows these strings, so program and args must stay unchanged until the spawn
    // returns. The child sees the name as given, while the found path selects the file to run.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    for (int fd = 0; fd <= 2; ++fd)
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    // Own session (no terminal signals from us), default signal handling, nothing blocked.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    // The mask and default-signal sets above take effect only because their flags are set here.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int rc = posix_spawn(&pid, path.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // posix_spawn returns its error number directly, so rc is tested rather than errno.
    if (rc != 0) {
        Log::Warning("cannot start " + program);
        return false;
    }
    // Reap it whenever it ends so it never lingers as a zombie.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace tv
