/*
 * Runs the desktop vibrator against a real temporary folder and a clock moved by hand, then reads
 * back the file it wrote and the log it was given. One test expects every call to become a JSON
 * line added after those of an earlier instance, the other expects repeated failures to write to
 * give a single warning. The fixed clock makes the time stamps predictable, so whole lines can be
 * compared as text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/backends/DesktopVibrator.h"
#include "engine/platform/services/VibratorService.h"
#include "engine/testing/FakeClock.h"
#include "tests/engine/storage/TempFolder.h"

using engine::DesktopVibrator;
using testing_support::TempFolder;
using Lines = std::vector<std::string>;

namespace {

Lines ReadLines(const std::filesystem::path& file) {
    // Binary mode keeps a carriage return in the line, so CRLF endings would fail the comparison;
    // a file that cannot be opened gives an empty list.
    std::ifstream in(file, std::ios::binary);
    Lines lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// 2024-02-29 13:05:09.123, local time.
constexpr std::int64_t kLeapDayTicks = 638'448'087'091'230'000;

}  // namespace

TEST(DesktopVibrator, AppendsWhatItWouldHaveDoneOneJsonLineEachAfterEarlierRuns) {
    TempFolder folder;
    engine::Log log;
    engine::FakeClock clock(kLeapDayTicks);
    {
        DesktopVibrator vibrator(folder.Path(), log, clock);
        vibrator.Vibrate(3, engine::VibratorService::kDefaultAmplitude, false);
    }
    DesktopVibrator nextRun(folder.Path(), log, clock);
    // Half a second is 5,000,000 ticks of 100 ns, which takes the expected ticks from
    // 638448087091230000 to 638448087096230000.
    clock.AdvanceSeconds(0.5);
    nextRun.Vibrate(15, 200, true);
    EXPECT_EQ(nextRun.Lines().Path(), folder / "vibrations.jsonl");
    EXPECT_EQ(
        ReadLines(folder / "vibrations.jsonl"),
        (Lines{R"({"time":"2024-02-29T13:05:09.123","ticks":638448087091230000,"call":"vibrate",)"
               R"("milliseconds":3,"amplitude":-1,"cancel":false})",
               R"({"time":"2024-02-29T13:05:09.623","ticks":638448087096230000,"call":"vibrate",)"
               R"("milliseconds":15,"amplitude":200,"cancel":true})"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(DesktopVibrator, AFolderThatCannotBeWrittenCostsOneWarningNotOnePerVibration) {
    TempFolder folder;
    const auto blocked = folder / "not-a-folder";
    testing_support::WriteBytes(blocked, "a file where the folder should be");
    engine::Log log;
    engine::FakeClock clock;
    DesktopVibrator vibrator(blocked, log, clock);
    for (int i = 0; i < 5; ++i)
        vibrator.Vibrate(6, engine::VibratorService::kDefaultAmplitude, false);
    // An assertion rather than an expectation, since the next lines index the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find("vibrations.jsonl"), std::string::npos);
}
