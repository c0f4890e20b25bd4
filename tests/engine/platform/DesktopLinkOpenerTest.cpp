/*
 * Runs DesktopLinkOpener against small shell scripts that stand in for the system's opener and
 * write down how they were started. The tests cover the argument passed on, what the child process
 * inherits, refused addresses, a program that cannot start, and the collection of ended children.
 * Since the opener runs as a separate process, a test has to wait for it before reading its files.
 */
#include "engine/platform/backends/DesktopLinkOpener.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <chrono>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "tests/engine/storage/TempFolder.h"

using engine::DesktopLinkOpener;
using engine::LogLevel;
using testing_support::ReadBytes;
using testing_support::TempFolder;

namespace {

// An opener program that writes each argument it got on a line of its own into args.txt.
struct FakeOpener {
    // Must be declared first: the two paths below are built from it as the members are
    // initialised.
    TempFolder folder;
    std::filesystem::path program = folder / "opener";
    std::filesystem::path args = folder / "args.txt";

    FakeOpener() {
        // The script writes the argument count and then each argument on its own line, as printf
        // repeats its format. The temporary stream closes at the end of this statement, so the
        // file is complete before it is run.
        std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << args.string()
                               << "'\n";
        // Gives the owner the execute permission, without which the script could not be started.
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }
};

}  // namespace

TEST(DesktopLinkOpener, HandsTheAddressToTheOpenerAsOneUntouchedArgument) {
    FakeOpener fake;
    engine::Log log;
    DesktopLinkOpener opener(log, fake.program.string());
    // Text a shell would act on: a command substitution, a separator, a redirection.
    const std::string url = "https://example.com/p?a=1&b=$(touch${IFS}" +
                            (fake.folder / "ran").string() + ");echo>" +
                            (fake.folder / "redirected").string() + "|`id`'\"";
    ASSERT_TRUE(opener.OpenUrl(url));
    opener.WaitForOpeners();
    // The leading 1 is the argument count: the address was not split.
    EXPECT_EQ(ReadBytes(fake.args), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(fake.folder / "ran"));
    EXPECT_FALSE(std::filesystem::exists(fake.folder / "redirected"));
    EXPECT_EQ(opener.RunningCount(), 0u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(DesktopLinkOpener, TheOpenerKeepsNoneOfOurFilesOpenAndHasAProcessGroupOfItsOwn) {
    TempFolder folder;
    // The script reads itself through /proc, where the fifth field of stat is the process group.
    const auto program = folder / "opener";
    const auto report = folder / "report.txt";
    // Lists its open descriptors (those of the shell that runs it: $$ is the opener itself)
    // and says whether it leads its own process group.
    std::ofstream(program) << "#!/bin/sh\nls /proc/$$/fd > '" << report.string()
                           << ".fds'\ncut -d' ' -f5 /proc/$$/stat > '" << report.string()
                           << ".pgid'\necho $$ > '" << report.string() << "'\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    // A descriptor the game holds without close-on-exec, as a log file's stream does.
    const int held = ::open((folder / "held").c_str(), O_CREAT | O_WRONLY, 0600);
    // 0 to 2 are the standard streams, which the opener may well have open itself. From 3 up,
    // finding this number in its list would point to an inherited file.
    ASSERT_GE(held, 3);
    engine::Log log;
    DesktopLinkOpener opener(log, program.string());
    ASSERT_TRUE(opener.OpenUrl("https://example.com"));
    opener.WaitForOpeners();
    ::close(held);

    std::istringstream fds(ReadBytes(report.string() + ".fds"));
    for (std::string fd; fds >> fd;) EXPECT_NE(fd, std::to_string(held));
    std::string pid = ReadBytes(report);
    // Cuts the trailing newline, so the text can be compared as a bare number.
    pid.erase(pid.find_last_not_of('\n') + 1);
    std::string pgid = ReadBytes(report.string() + ".pgid");
    pgid.erase(pgid.find_last_not_of('\n') + 1);
    // A process leads its group when the group's id equals its own.
    EXPECT_EQ(pgid, pid);
    EXPECT_NE(pgid, std::to_string(::getpgrp()));
}

TEST(DesktopLinkOpener, RefusesAnythingButAWebAddressWithoutStartingTheOpener) {
    FakeOpener fake;
    engine::Log log;
    DesktopLinkOpener opener(log, fake.program.string());
    // Besides other schemes, the list has a text the opener could take for an option, an empty
    // one, and a web address whose line break would start a second line in the log.
    for (const std::string url : {"file:///etc/passwd", "javascript:alert(1)", "--version", "",
                                  "https://example.com/\nLinkOpener: forged line"}) {
        // Emptied for each address, so the count of one below belongs to this refusal alone.
        log.Clear();
        EXPECT_FALSE(opener.OpenUrl(url)) << url;
        ASSERT_EQ(log.Lines().size(), 1u) << url;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find("not an http or https address"), std::string::npos);
        EXPECT_EQ(log.Lines()[0].text.find('\n'), std::string::npos);  // shown, never obeyed
    }
    EXPECT_EQ(opener.RunningCount(), 0u);
    // The script writes this file whenever it runs, so its absence shows that it was not started.
    EXPECT_FALSE(std::filesystem::exists(fake.args));
}

// The failed start must be known before OpenUrl returns, and no child may be left in the count.
TEST(DesktopLinkOpener, AMissingOpenerProgramIsOneWarningAndAFalseAnswer) {
    TempFolder folder;
    engine::Log log;
    DesktopLinkOpener opener(log, (folder / "no-such-opener").string());
    EXPECT_FALSE(opener.OpenUrl("https://example.com"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "LinkOpener: cannot start"));
    EXPECT_EQ(opener.RunningCount(), 0u);
}

TEST(DesktopLinkOpener, OpenersThatHaveEndedAreCollectedWithoutBlocking) {
    FakeOpener fake;
    engine::Log log;
    DesktopLinkOpener opener(log, fake.program.string());
    ASSERT_TRUE(opener.OpenUrl("https://example.com/1"));
    ASSERT_TRUE(opener.OpenUrl("https://example.com/2"));
    // RunningCount never waits: it only collects children that are done, so no zombie stays.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (opener.RunningCount() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(opener.RunningCount(), 0u);
    // Both openers write the same file in no set order, so only its existence is checked.
    EXPECT_TRUE(std::filesystem::exists(fake.args));
}
