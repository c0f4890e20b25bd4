/*
 * Hands command lines to the option parser within this process and checks what it returns and
 * prints, with string streams in place of the terminal. A line that can be played yields options;
 * help or a refused line yields none, and then the exit code, 0 or 2, says how to end. The tests
 * go through one helper that returns the command together with both texts.
 */
#include "apps/RunnerOptions.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct Parsed {
    // The exit code is of interest only when the options are empty.
    apps::RunnerCommand command;
    std::string out, err;
};

// Takes the arguments by value because it puts the program's name in front, where a real argv has
// it.
Parsed Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "mining_headless");
    std::vector<const char*> argv;
    // These pointers borrow from the strings in args, so the list must not change after this loop.
    for (const auto& arg : args) argv.push_back(arg.c_str());
    std::ostringstream out, err;
    Parsed parsed;
    parsed.command = apps::ParseRunnerOptions(static_cast<int>(argv.size()), argv.data(), out, err);
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
}

}  // namespace

TEST(RunnerOptions, NoOptionsPlayTenMinutesOnTheSave) {
    const Parsed parsed = Parse({});
    ASSERT_TRUE(parsed.command.options);
    const apps::RunnerOptions& o = *parsed.command.options;
    EXPECT_EQ(o.seconds, 600);
    EXPECT_EQ(o.away, 0);
    EXPECT_EQ(o.tapsPerSecond, 2);
    EXPECT_EQ(o.seed, 0u);
    EXPECT_TRUE(o.save);
    EXPECT_FALSE(o.newGame);
    EXPECT_FALSE(o.realtime);
    EXPECT_EQ(o.progressSeconds, 5);
    EXPECT_EQ(o.dataDir, "");
    // Joining the two texts checks in one go that both are empty.
    EXPECT_EQ(parsed.out + parsed.err, "");
}

TEST(RunnerOptions, EveryOptionIsReadAtItsBounds) {
    // "--away=0.5" covers the form with an equals sign, the others the value as a separate
    // argument. The seed is the largest 32-bit unsigned number.
    const Parsed parsed = Parse({"--seconds", "3155760000", "--away=0.5", "--taps-per-second", "60",
                                 "--seed", "4294967295", "--data-dir", "/tmp/x", "--new-game",
                                 "--realtime", "--progress", "0"});
    ASSERT_TRUE(parsed.command.options) << parsed.err;
    const apps::RunnerOptions& o = *parsed.command.options;
    EXPECT_EQ(o.seconds, apps::kMaxRunSeconds);
    EXPECT_EQ(o.away, 0.5);
    EXPECT_EQ(o.tapsPerSecond, 60);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_TRUE(o.newGame);
    EXPECT_TRUE(o.realtime);
    EXPECT_EQ(o.progressSeconds, 0);
    // This option is parsed by itself because it is refused together with --data-dir or
    // --new-game, both used above.
    EXPECT_FALSE(Parse({"--no-save"}).command.options->save);
}

TEST(RunnerOptions, HelpPrintsEveryOptionAndExitsZero) {
    for (const char* help : {"--help", "-h"}) {
        // Help comes after a valid option here and must still win, so no run starts.
        const Parsed parsed = Parse({"--seconds", "5", help});
        EXPECT_FALSE(parsed.command.options);
        EXPECT_EQ(parsed.command.exitCode, 0);
        for (const char* option :
             {"--seconds", "--away", "--taps-per-second", "--seed", "--no-save", "--data-dir",
              "--new-game", "--realtime", "--progress", "Exit codes"})
            EXPECT_NE(parsed.out.find(option), std::string::npos) << option;
        EXPECT_EQ(parsed.err, "");
    }
}

TEST(RunnerOptions, ABadOptionIsExplainedAndExitsTwo) {
    // Several rows sit one step past a limit, such as 3155760001, 61 and 4294967296. Others, like
    // "nan", "inf" and "0x10", are texts that strtod would accept as numbers but the parser must
    // refuse. The seed "1e12" is refused for its form, before its size matters.
    const struct {
        std::vector<std::string> args;
        const char* explanation;
    } cases[] = {
        {{"--seconds", "1e30"}, "1e30 is out of range: from 0 to 3155760000 (100 years)"},
        {{"--seconds", "3155760001"}, "out of range"},
        {{"--seconds", "-1"}, "-1 is out of range"},
        {{"--seconds", "nan"}, "'nan' is not a number"},
        {{"--seconds", "inf"}, "'inf' is not a number"},
        {{"--seconds", "1,5"}, "'1,5' is not a number"},
        {{"--seconds", "0x10"}, "'0x10' is not a number"},
        {{"--seconds", ""}, "'' is not a number"},
        {{"--seconds"}, "--seconds"},
        {{"--away", "1e18"}, "1e18 is out of range"},
        {{"--away", "-5"}, "out of range"},
        {{"--taps-per-second", "61"}, "out of range: from 0 to 60"},
        {{"--progress", "86401"}, "out of range"},
        {{"--seed", "1e12"}, "'1e12' is not a whole number from 0 to 4294967295"},
        {{"--seed", "4294967296"}, "not a whole number"},
        {{"--seed", "-1"}, "not a whole number"},
        {{"--seed", "2.5"}, "not a whole number"},
        {{"--seed", "0x10"}, "not a whole number"},
        {{"--data-dir", ""}, "the folder must be named"},
        {{"--no-save", "--data-dir", "/tmp/x"}, "cannot go with --data-dir"},
        {{"--new-game", "--no-save"}, "cannot go with"},
        {{"--seconds", "5", "--seconds", "6"}, "--seconds"},
        {{"--bogus"}, "--bogus"},
        {{"stray"}, "stray"},
    };
    for (const auto& c : cases) {
        const Parsed parsed = Parse(c.args);
        EXPECT_FALSE(parsed.command.options) << c.explanation;
        EXPECT_EQ(parsed.command.exitCode, 2) << c.explanation;
        // The text is searched for as a part, so a row giving just "--bogus" asks only that the
        // message name the option.
        EXPECT_NE(parsed.err.find(c.explanation), std::string::npos) << parsed.err;
        EXPECT_NE(parsed.err.find("--help"), std::string::npos) << parsed.err;
        // Errors belong on stderr alone, so a script that reads stdout gets nothing from a refused
        // line.
        EXPECT_EQ(parsed.out, "") << c.explanation;
    }
}
