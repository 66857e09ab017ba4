#pragma once
// Fault injection for tests that must change what the test process keeps: its user (file
// permissions mean nothing to root, and CI runs as root), its mounts (a tiny disk that fills
// up), or its patience (a call that would hang). The body runs in a forked child; GoogleTest
// checks work there as usual, print as usual, and fail the calling test.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace tv::test {

enum class ChildRun { Passed, Failed, Skipped };

namespace child_detail {
inline int& SkipFd() {
    static int fd = -1;
    return fd;
}
}  // namespace child_detail

/// Inside a child: this setup is impossible here (the reason is shown with the skip).
[[noreturn]] inline void SkipChild(const std::string& reason) {
    if (child_detail::SkipFd() >= 0 && ::write(child_detail::SkipFd(), reason.data(), reason.size()) < 0) {
        // nothing more to say
    }
    std::fflush(stdout);
    _exit(77);
}

/// Runs `body` in a child process, killed after `timeoutSeconds` (a hang fails the test
/// instead of stalling the suite). Returns how it went; `skipReason` gets SkipChild's text.
inline ChildRun RunInChild(const std::function<void()>& body, int timeoutSeconds = 30,
                           std::string* skipReason = nullptr) {
    int skip[2];
    if (::pipe2(skip, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return ChildRun::Failed;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = ::fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        return ChildRun::Failed;
    }
    if (pid == 0) {
        ::close(skip[0]);
        child_detail::SkipFd() = skip[1];
        ::signal(SIGALRM, SIG_DFL);
        ::alarm(static_cast<unsigned>(timeoutSeconds));
        // Only what fails in here counts: the test may have failed before the fork.
        const ::testing::TestResult* result =
            ::testing::UnitTest::GetInstance()->current_test_info()->result();
        const int before = result->total_part_count();
        body();
        bool failed = false;
        for (int i = before; i < result->total_part_count(); ++i)
            failed = failed || result->GetTestPartResult(i).failed();
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(failed ? 1 : 0);
    }
    ::close(skip[1]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::string reason;
    char buf[512];
    for (ssize_t n; (n = ::read(skip[0], buf, sizeof buf)) > 0;) reason.append(buf, static_cast<size_t>(n));
    ::close(skip[0]);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return ChildRun::Passed;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) {
        if (skipReason) *skipReason = reason;
        return ChildRun::Skipped;
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        ADD_FAILURE() << "the child did not finish within " << timeoutSeconds << " s (it hangs)";
    else if (WIFSIGNALED(status))
        ADD_FAILURE() << "the child died of signal " << WTERMSIG(status);
    else
        ADD_FAILURE() << "the child reported failures (above)";
    return ChildRun::Failed;
}

/// Runs `body` in a child and turns a skip into a skip of the calling test.
#define TOVANEL_IN_CHILD(body, timeoutSeconds)                                                               \
    do {                                                                                                     \
        std::string skipReason_;                                                                             \
        if (::tv::test::RunInChild((body), (timeoutSeconds), &skipReason_) == ::tv::test::ChildRun::Skipped) \
            GTEST_SKIP() << skipReason_;                                                                     \
    } while (0)

/// The user an unprivileged child becomes: "nobody".
inline uid_t UnprivilegedUid() {
    const passwd* pw = ::getpwnam("nobody");
    return pw != nullptr ? pw->pw_uid : 65534;
}
inline gid_t UnprivilegedGid() {
    const passwd* pw = ::getpwnam("nobody");
    return pw != nullptr ? pw->pw_gid : 65534;
}

/// Hands a folder (and what is in it) to the unprivileged user, so a child that drops to it
/// can work there. Nothing to do when the tests do not run as root.
inline void GiveToUnprivileged(const std::filesystem::path& path) {
    if (::geteuid() != 0) return;
    std::error_code ec;
    if (::chown(path.c_str(), UnprivilegedUid(), UnprivilegedGid()) != 0)
        ADD_FAILURE() << "chown " << path << ": " << std::strerror(errno);
    for (auto it = std::filesystem::recursive_directory_iterator(path, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (::lchown(it->path().c_str(), UnprivilegedUid(), UnprivilegedGid()) != 0)
            ADD_FAILURE() << "chown " << it->path() << ": " << std::strerror(errno);
}

/// Inside a child: from root, become the unprivileged user for good, so file permissions
/// hold. Without root the child is unprivileged already. Skips only when root cannot drop.
inline void DropPrivilegesInChild() {
    if (::geteuid() != 0) return;
    if (::setgroups(0, nullptr) != 0 || ::setgid(UnprivilegedGid()) != 0 || ::setuid(UnprivilegedUid()) != 0)
        SkipChild(std::string("cannot drop root to an unprivileged user here: ") + std::strerror(errno));
    if (::setuid(0) == 0) SkipChild("root could be taken back after dropping it; permissions would not hold");
}

/// Inside a child: mounts a tmpfs of `bytes` at `at`, seen by this child alone. Returns false
/// when this machine allows no such mount (the caller then injects the fault another way).
inline bool MountSmallDiskInChild(const std::filesystem::path& at, size_t bytes) {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWNS) != 0) {
        // Without root, a user namespace of our own may still allow it.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        auto put = [](const char* file, const std::string& text) {
            int fd = ::open(file, O_WRONLY | O_CLOEXEC);
            bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            if (fd >= 0) ::close(fd);
            return ok;
        };
        put("/proc/self/setgroups", "deny");
        if (!put("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1\n") ||
            !put("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1\n"))
            return false;
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    return ::mount("tmpfs", at.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

/// Fills the file system holding `folder` until it has no room left; returns the filler file.
inline std::filesystem::path FillDisk(const std::filesystem::path& folder) {
    const std::filesystem::path filler = folder / "filler";
    int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        ADD_FAILURE() << "cannot create " << filler << ": " << std::strerror(errno);
        return filler;
    }
    static const char block[4096] = {};
    for (size_t chunk : {sizeof block, size_t{512}, size_t{1}})
        while (::write(fd, block, chunk) == static_cast<ssize_t>(chunk)) {
        }
    ::fsync(fd);
    ::close(fd);
    return filler;
}

}  // namespace tv::test
