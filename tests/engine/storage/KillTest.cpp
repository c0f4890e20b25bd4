#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/storage/backends/SqliteSaveStore.h"
#include "tests/engine/storage/TempFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The writer child (tests/support/programs/kill_writer.cpp) with its stdout on a pipe.
// Killed and reaped when it goes out of scope, so a failed assertion leaves no process behind.
class Writer {
public:
    explicit Writer(const fs::path& file) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::string program = MT_PROGRAM_kill_writer;
        std::string argument = file.string();
        char* argv[] = {program.data(), argument.data(), nullptr};
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out = fds[0];
    }
    ~Writer() {
        Kill();
        if (out >= 0) close(out);
    }

    bool Started() const { return pid > 0 && out >= 0; }

    // Waits until the child has reported its first saved value (or the time is up).
    bool AwaitFirstLine(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (reported.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd ready{out, POLLIN, 0};
            if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
                return false;
            if (!ReadSome()) return false;
        }
        return true;
    }

    void Kill() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }

    // Every value the child reported as saved; a line cut short by the kill does not count.
    std::vector<std::uint64_t> ReportedValues() {
        while (ReadSome()) {
        }
        std::vector<std::uint64_t> values;
        std::size_t start = 0;
        for (std::size_t end; (end = reported.find('\n', start)) != std::string::npos;
             start = end + 1) {
            std::uint64_t value = 0;
            std::from_chars(reported.data() + start, reported.data() + end, value);
            values.push_back(value);
        }
        return values;
    }

private:
    bool ReadSome() {
        char buffer[4096];
        const ssize_t count = read(out, buffer, sizeof buffer);
        if (count <= 0) return false;
        reported.append(buffer, static_cast<std::size_t>(count));
        return true;
    }

    pid_t pid = -1;
    int out = -1;
    std::string reported;
};

std::uint64_t Parse(const std::string& text) {
    std::uint64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A child counts the money up, reporting each value after its set returned; it is killed at
// random moments. Every reported value must be on disk afterwards, and the file intact.
TEST(SqliteSaveStoreKill, ReportedValuesSurviveSigkillAndTheFileStaysIntact) {
    testing_support::TempFolder folder;
    const fs::path file = folder / "save.db";
    std::mt19937 random(20240607);
    std::uniform_int_distribution<int> runMilliseconds(2, 50);

    std::uint64_t stored = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Writer writer(file);
        ASSERT_TRUE(writer.Started());
        ASSERT_TRUE(writer.AwaitFirstLine(std::chrono::seconds(10)));
        std::this_thread::sleep_for(std::chrono::milliseconds(runMilliseconds(random)));
        writer.Kill();

        const auto reported = writer.ReportedValues();
        ASSERT_FALSE(reported.empty());
        for (std::size_t i = 0; i < reported.size(); ++i) {
            ASSERT_EQ(reported[i], stored + 1 + i) << "the child did not continue from the save";
        }

        engine::Log log;
        engine::SqliteSaveStore store(file, log);
        const std::uint64_t now = Parse(store.GetString("Currency_Money", "0"));
        // The kill can land after a set committed but before the child printed it: then the
        // file holds one more than was reported. Anything less is a lost save.
        const std::uint64_t last = reported.back();
        EXPECT_TRUE(now == last || now == last + 1)
            << "stored " << now << ", last reported " << last;
        EXPECT_EQ(store.IntegrityCheck(), "ok");
        for (const auto& line : log.Lines()) ADD_FAILURE() << "logged: " << line.text;
        stored = now;
    }
    EXPECT_GE(stored, 30u);
}

}  // namespace
