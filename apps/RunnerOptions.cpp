/*
 * Turns the headless runner's command line into checked options, or into an exit code to return at
 * once. CLI11 splits the arguments and runs the check given for a value before its callback stores
 * it, while the numbers themselves are parsed here. The callbacks write into one local options
 * object, which is returned only once parsing and the checks between options have passed.
 */
#include "apps/RunnerOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <sstream>

namespace apps {

namespace {

// The whole text as a finite decimal number, or nothing.
std::optional<double> ParseDecimal(const std::string& text) {
    // from_chars takes no leading blank or plus sign and ignores the locale. It stops at the first
    // character it cannot use, so "1,5" ends at the comma and fails the stop test. "nan" and "inf"
    // do parse, hence the isfinite test.
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The whole text as decimal digits of a 32-bit unsigned number, or nothing.
std::optional<std::uint32_t> ParseSeed(const std::string& text) {
    // Read in 64 bits so that a number just past the range can still be compared: 4294967296
    // parses, then fails the limit. A minus sign is not accepted for an unsigned type, so "-1" is
    // refused.
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// Fifteen digits keep large limits out of exponent form: the hundred-year limit prints as
// 3155760000, where the stream's default of six digits would give 3.15576e+09.
std::string Plain(double value) {
    std::ostringstream text;
    text.precision(15);
    text << value;
    return text.str();
}

// A number option read with our own strict parser; CLI11 reports what the check returns.
void AddNumber(CLI::App& app, const std::string& name, double& target, double highest,
               const std::string& bound, const std::string& help) {
    // The captures are copies because the check runs during parsing, after this function has
    // returned.
    const auto check = [highest, bound](std::string& text) -> std::string {
        const auto value = ParseDecimal(text);
        if (!value) return "'" + text + "' is not a number";
        if (*value < 0 || *value > highest)
            return text + " is out of range: from 0 to " + Plain(highest) + bound;
        return {};
    };
    // The callback dereferences without a test because the check has already refused text that
    // does not parse. The target is held by reference and must outlive the parse; its value at
    // this moment is the default the help shows.
    app.add_option_function<std::string>(
           name, [&target](const std::string& text) { target = *ParseDecimal(text); },
           help + " (default " + Plain(target) + ")")
        ->check(CLI::Validator(check, "", "bounded number"))
        ->type_name("N");
}

RunnerCommand Refuse(std::ostream& err, const std::string& why) {
    err << "mining_headless: " << why << "\nRun with --help for the options.\n";
    return {std::nullopt, 2};
}

}  // namespace

RunnerCommand ParseRunnerOptions(int argc, const char* const* argv, std::ostream& out,
                                 std::ostream& err) {
    RunnerOptions options;
    CLI::App app(
        "The game without a screen: loads the game scene on the save, optionally after some "
        "time away, lets a scripted player play for a span of game time and prints what the "
        "player would see.",
        "mining_headless");
    app.set_help_flag("-h,--help", "print this help and exit");
    app.footer(
        "Exit codes: 0 after a run (also one ended early by SIGINT or SIGTERM, which prints "
        "its summary first), 1 when the data folder cannot hold a save, 2 for a bad option.");

    const std::string years = " (100 years)";
    AddNumber(app, "--seconds", options.seconds, kMaxRunSeconds, years, "game time to play");
    AddNumber(app, "--away", options.away, kMaxRunSeconds, years,
              "seconds away: the game's clock starts this far past the real time");
    AddNumber(app, "--taps-per-second", options.tapsPerSecond, kMaxTapsPerSecond, "",
              "how often the scripted player taps; 0: idle only");
    AddNumber(app, "--progress", options.progressSeconds, kMaxProgressSeconds, " (a day)",
              "real seconds between progress lines of a long run; 0: none");
    app.add_option_function<std::string>(
           "--seed", [&options](const std::string& text) { options.seed = *ParseSeed(text); },
           "random seed, 0 to 4294967295 (default 0: from the device)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                return ParseSeed(text) ? ""
                                       : "'" + text +
                                             "' is not a whole number from 0 to "
                                             "4294967295";
            },
            "", "seed"))
        ->type_name("N");
    app.add_flag_callback(
        "--no-save", [&options] { options.save = false; },
        "play from the authored values; nothing on disk is read or written");
    app.add_option("--data-dir", options.dataDir,
                   "where the save and the service logs live (default: "
                   "$MINING_TYCOON_DATA_DIR, else ~/.local/share/mining-tycoon)")
        ->type_name("DIR")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // An empty dataDir means the usual folder, so an empty name given on purpose would
                // look like no option at all, also to the --no-save test below.
                return text.empty() ? "the folder must be named" : "";
            },
            "", "folder"));
    app.add_flag("--new-game", options.newGame, "move the existing save aside and start over");
    auto* exportOption =
        app.add_option("--export", options.exportFile,
                       "write the whole save to FILE as one JSON document, then exit")
            ->type_name("FILE");
    app.add_option("--import", options.importFile,
                   "check FILE, keep a copy of the current save beside it, then replace the "
                   "save with FILE's, and exit")
        ->type_name("FILE")
        ->excludes(exportOption);
    app.add_flag("--realtime", options.realtime,
                 "play at the real pace, 60 frames a second, with a status line every 5 s");

    try {
        // CLI11 reports a help request as an exception derived from ParseError. It has to be
        // caught first, or --help would end as a bad option with code 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& error) {
        return Refuse(err, error.what());
    }
    // Tested after the whole line is parsed, so the order of the options does not matter.
    if (!options.save && (options.newGame || !options.dataDir.empty()))
        return Refuse(err,
                      "--no-save keeps no save, so it cannot go with --data-dir or --new-game");
    if (!options.save && (!options.exportFile.empty() || !options.importFile.empty()))
        return Refuse(err, "--no-save keeps no save, so it has none to export or import");
    return {options, 0};
}

}  // namespace apps
