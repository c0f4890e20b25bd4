#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace testing_support {

// The built headless runner as a child process, with its stdout and stderr on pipes and an
// environment of the test's choosing. Killed and reaped when it goes out of scope, so a failed
// assertion leaves no process behind.
class RunnerChild {
public:
    struct Result {
        int exitCode = -1;  // -1 when a signal ended it
        std::string out, err;
    };

    // `environment` holds NAME=VALUE entries that replace (or add to) the test's own.
    RunnerChild(const std::vector<std::string>& args,
                const std::vector<std::string>& environment = {},
                const std::filesystem::path& workingFolder = {}) {
        int outPipe[2], errPipe[2];
        if (pipe2(outPipe, O_CLOEXEC) != 0) return;
        if (pipe2(errPipe, O_CLOEXEC) != 0) {
            close(outPipe[0]);
            close(outPipe[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
        if (!workingFolder.empty())
            posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());

        std::vector<std::string> argStrings{MT_PROGRAM_mining_headless};
        argStrings.insert(argStrings.end(), args.begin(), args.end());
        std::vector<std::string> envStrings = environment;
        for (char** entry = environ; *entry; ++entry) {
            const std::string_view text = *entry;
            const std::string_view name = text.substr(0, text.find('='));
            bool replaced = false;
            for (const auto& mine : environment)
                replaced = replaced || std::string_view(mine).substr(0, mine.find('=')) == name;
            if (!replaced) envStrings.emplace_back(text);
        }
        std::vector<char*> argv, envp;
        for (auto& arg : argStrings) argv.push_back(arg.data());
        argv.push_back(nullptr);
        for (auto& entry : envStrings) envp.push_back(entry.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(outPipe[1]);
        close(errPipe[1]);
        fds[0] = outPipe[0];
        fds[1] = errPipe[0];
    }
    ~RunnerChild() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        for (int fd : fds)
            if (fd >= 0) close(fd);
    }
    RunnerChild(const RunnerChild&) = delete;
    RunnerChild& operator=(const RunnerChild&) = delete;

    bool Started() const { return pid > 0; }

    // Reads until stderr holds `text`, the child closes its pipes, or the time is up.
    bool AwaitError(std::string_view text, std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (result.err.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() >= deadline || !Pump(deadline)) return false;
        }
        return true;
    }

    void Signal(int signal) {
        if (pid > 0) kill(pid, signal);
    }

    // Everything the child wrote and how it ended; a child still running when the time is up
    // is killed (and its exit code reads -1).
    Result Finish(std::chrono::seconds limit = std::chrono::seconds(60)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (Pump(deadline)) {
        }
        if (pid > 0) {
            if (std::chrono::steady_clock::now() >= deadline) kill(pid, SIGKILL);
            int status = 0;
            waitpid(pid, &status, 0);
            pid = -1;
            result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return result;
    }

private:
    // Reads what is there on either pipe; false once both are closed or the time is up.
    bool Pump(std::chrono::steady_clock::time_point deadline) {
        pollfd ready[2];
        int count = 0;
        for (int fd : fds)
            if (fd >= 0) ready[count++] = {fd, POLLIN, 0};
        if (count == 0) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || poll(ready, count, static_cast<int>(left.count())) <= 0)
            return false;
        for (int i = 0; i < count; ++i) {
            if (!(ready[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            const ssize_t got = read(ready[i].fd, buffer, sizeof buffer);
            int& fd = ready[i].fd == fds[0] ? fds[0] : fds[1];
            std::string& text = ready[i].fd == fds[0] ? result.out : result.err;
            if (got > 0) {
                text.append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                close(fd);
                fd = -1;
            }
        }
        return true;
    }

    pid_t pid = -1;
    int fds[2] = {-1, -1};  // stdout, stderr
    Result result;
};

// Runs the runner to its end.
inline RunnerChild::Result RunRunner(const std::vector<std::string>& args,
                                     const std::vector<std::string>& environment = {},
                                     const std::filesystem::path& workingFolder = {}) {
    RunnerChild child(args, environment, workingFolder);
    return child.Finish();
}

}  // namespace testing_support
