#pragma once

#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace testing_support {

// What a child process said before it ended, or that it had to be killed.
struct ChildResult {
    bool started = false;
    bool hung = false;    // killed at the time limit
    bool dropped = true;  // false when it should have run unprivileged but could not
    bool killed = false;  // ended by a signal (its own SIGKILL, for one)
    std::string output;   // what the body returned, or wrote before it was killed
};

// The unprivileged user the read-only cases run as when the suite runs as root: root passes
// every permission check, so a read-only file is only read-only to someone else.
inline bool UnprivilegedIds(uid_t& uid, gid_t& gid) {
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) return false;
    uid = nobody->pw_uid;
    gid = nobody->pw_gid;
    return true;
}

// Hands a folder (and all in it) to the unprivileged user when we are root; otherwise the
// current user owns it already. False when that user does not exist.
inline bool GiveToUnprivileged(const std::filesystem::path& folder) {
    if (geteuid() != 0) return true;
    uid_t uid;
    gid_t gid;
    if (!UnprivilegedIds(uid, gid)) return false;
    std::error_code error;
    if (chown(folder.c_str(), uid, gid) != 0) return false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (lchown(entry.path().c_str(), uid, gid) != 0) return false;
    return !error;
}

// Runs `body` in a forked child (as the unprivileged user when asked and we are root) and
// collects what it returns; `body` may also write to `out` as it goes, which is what is kept
// when it dies. A child still running after `limit` is killed and reported as hung, so no
// case can hang the suite. Call it while the test runs no other threads.
inline ChildResult RunInChild(const std::function<std::string(int out)>& body, bool unprivileged,
                              std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    ChildResult result;
    int fds[2];
    if (pipe(fds) != 0) return result;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return result;
    }
    if (pid == 0) {
        close(fds[0]);
        if (unprivileged && geteuid() == 0) {
            uid_t uid;
            gid_t gid;
            if (!UnprivilegedIds(uid, gid) || setgroups(0, nullptr) != 0 || setgid(gid) != 0 ||
                setuid(uid) != 0 || setuid(0) == 0) {
                (void)!write(fds[1], "\x01", 1);
                _exit(3);
            }
        }
        const std::string said = body(fds[1]);
        for (std::size_t done = 0; done < said.size();) {
            const ssize_t count = write(fds[1], said.data() + done, said.size() - done);
            if (count <= 0) break;
            done += static_cast<std::size_t>(count);
        }
        _exit(0);
    }
    close(fds[1]);
    result.started = true;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{fds[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            result.hung = true;
            kill(pid, SIGKILL);
            break;
        }
        const ssize_t count = read(fds[0], buffer, sizeof buffer);
        if (count <= 0) break;
        result.output.append(buffer, static_cast<std::size_t>(count));
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.killed = WIFSIGNALED(status);
    if (result.output == "\x01") {
        result.dropped = false;
        result.output.clear();
    }
    return result;
}

}  // namespace testing_support
