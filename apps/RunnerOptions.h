#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace apps {

// The longest span a real use can ask for, of play or of time away: a hundred years.
inline constexpr double kMaxRunSeconds = 100 * 365.25 * 86'400;
// A finger taps a few times a second; more than one tap a frame makes no difference.
inline constexpr double kMaxTapsPerSecond = 60;
inline constexpr double kMaxProgressSeconds = 86'400;

// What the headless runner was asked to do.
struct RunnerOptions {
    double seconds = 600;
    double away = 0;
    double tapsPerSecond = 2;
    std::uint32_t seed = 0;  // 0: seeded from the device
    bool save = true;
    bool newGame = false;
    bool realtime = false;
    // Real seconds between two progress lines of a long run; 0: none.
    double progressSeconds = 5;
    std::string dataDir;  // empty: the game's usual data folder
    // Instead of a run: write the whole save to this file, or replace the save with this one.
    std::string exportFile;
    std::string importFile;
};

// How a command line ends: either options to run with, or an exit code for the program to
// return at once (0 after --help printed the usage to `out`, 2 after a bad option was
// explained on `err`).
struct RunnerCommand {
    std::optional<RunnerOptions> options;
    int exitCode = 0;
};

// Every number is checked whole: a decimal in its range (no "1e12" for the seed, no "nan",
// no "1,5"), so nothing is ever narrowed or converted out of range.
RunnerCommand ParseRunnerOptions(int argc, const char* const* argv, std::ostream& out,
                                 std::ostream& err);

}  // namespace apps
