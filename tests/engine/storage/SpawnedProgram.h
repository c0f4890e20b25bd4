#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

// One of the test programs (tests/support/programs/) started with its stdout on a pipe, read
// line by line. Killed and reaped when it goes out of scope, so a failed assertion leaves no
// process behind.
class SpawnedProgram {
public:
    explicit SpawnedProgram(std::vector<std::string> arguments) : arguments(std::move(arguments)) {
        int fds[2];
        if (this->arguments.empty() || pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::vector<char*> argv;
        for (std::string& argument : this->arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out = fds[0];
    }
    ~SpawnedProgram() {
        Kill();
        if (out >= 0) close(out);
    }
    SpawnedProgram(const SpawnedProgram&) = delete;
    SpawnedProgram& operator=(const SpawnedProgram&) = delete;

    bool Started() const { return pid > 0 && out >= 0; }

    // Waits until the program has written `count` whole lines; false when it ended or the
    // time ran out first.
    bool AwaitLines(std::size_t count, std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (WholeLines() < count) {
            if (ReadBefore(deadline) != Read::Data) return false;
        }
        return true;
    }

    // Keeps reading what the program writes for this long, so it never waits on a full pipe.
    void ReadFor(std::chrono::milliseconds span) {
        const auto deadline = std::chrono::steady_clock::now() + span;
        while (ReadBefore(deadline) == Read::Data) {
        }
    }

    // Reads everything until the program closes its output and reaps it; false (and the
    // program killed) when that takes longer than `limit`.
    bool AwaitExit(std::chrono::milliseconds limit, int* status = nullptr) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (Read read; (read = ReadBefore(deadline)) != Read::Ended;) {
            if (read == Read::TimedOut) {
                Kill();
                return false;
            }
        }
        int ended = 0;
        if (pid > 0) waitpid(pid, &ended, 0);
        pid = -1;
        if (status) *status = ended;
        return true;
    }

    void Kill() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }

    // Every whole line written so far; a line cut short by a kill does not count.
    std::vector<std::string> Lines() {
        if (pid <= 0) {
            // The program is gone: what is left in the pipe is all there will be.
            while (ReadSome()) {
            }
        }
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = written.find('\n', start)) != std::string::npos;
             start = end + 1)
            lines.push_back(written.substr(start, end - start));
        return lines;
    }

private:
    std::size_t WholeLines() const {
        std::size_t count = 0;
        for (const char c : written) count += c == '\n';
        return count;
    }

    enum class Read { Data, Ended, TimedOut };

    Read ReadBefore(std::chrono::steady_clock::time_point deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{out, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            return Read::TimedOut;
        return ReadSome() ? Read::Data : Read::Ended;
    }

    bool ReadSome() {
        if (out < 0) return false;
        char buffer[65536];
        const ssize_t count = read(out, buffer, sizeof buffer);
        if (count <= 0) return false;
        written.append(buffer, static_cast<std::size_t>(count));
        return true;
    }

    std::vector<std::string> arguments;
    pid_t pid = -1;
    int out = -1;
    std::string written;
};

}  // namespace testing_support
