/*
 * Drives the desktop analytics, app events and notifications through a fake clock and a temporary
 * folder, then reads back the JSON lines they wrote. A service records its calls through a
 * JsonLinesFile, which sets full files aside or, with no folder, keeps recent lines in memory.
 * Notifications also hold one pending reminder in a file of its own, so that a later run can find
 * it. Failures to write or read must end as warnings in the log, not as exceptions.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/backends/DesktopServices.h"
#include "engine/testing/FakeClock.h"
#include "tests/engine/storage/TempFolder.h"

using engine::DesktopAnalytics;
using engine::DesktopAppEvents;
using engine::DesktopNotifications;
using testing_support::TempFolder;
using Lines = std::vector<std::string>;

namespace {

// 2024-02-29 13:05:09.123, local time.
constexpr std::int64_t kLeapDayTicks = 638'448'087'091'230'000;
// Without braces, since Stamped puts it in front of a call's own fields. It must name the same
// moment as kLeapDayTicks, the time the fake clock starts at.
constexpr const char* kLeapDayStamp =
    R"("time":"2024-02-29T13:05:09.123","ticks":638448087091230000)";

// Binary mode keeps a stray carriage return visible in the comparison. A missing file reads as no
// lines, so a test that expects lines fails on it.
Lines ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    Lines lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Stamped(const std::string& rest) {
    return std::string("{") + kLeapDayStamp + "," + rest + "}";
}

// Declared ahead of the services in a test, so it is destroyed after them and its folder, log and
// clock outlast their use.
struct Desk {
    TempFolder folder;
    engine::Log log;
    engine::FakeClock clock{kLeapDayTicks};
};

}  // namespace

TEST(DesktopServices, LocalTimesAreWrittenAsCalendarDatesToTheMillisecond) {
    const struct {
        std::int64_t ticks;
        const char* text;
    } cases[] = {
        {0, "0001-01-01T00:00:00.000"},
        {engine::kUnixEpochTicks, "1970-01-01T00:00:00.000"},
        {kLeapDayTicks, "2024-02-29T13:05:09.123"},
        {630'874'656'000'000'000 - 1, "2000-02-29T23:59:59.999"},
        {engine::kMaxDateTicks, "9999-12-31T23:59:59.999"},
        // Past the calendar's end a moment still gets a date, and nothing overflows.
        {LLONG_MAX, "29228-09-14T02:48:05.477"},
        {LLONG_MIN, "-29227-04-20T21:11:54.522"},
    };
    // Milliseconds are cut, not rounded: one tick before March 2000 ends in .9999999 and prints
    // .999. Before year 1 the second is rounded down first, so LLONG_MIN, which ends in -.4775808
    // s, prints the .522 left above the lower second.
    for (const auto& c : cases) EXPECT_EQ(engine::FormatLocalTicks(c.ticks), c.text) << c.ticks;
}

TEST(DesktopAnalytics, AppendsOneJsonLinePerCallAndALaterRunAppendsAfterIt) {
    Desk desk;
    {
        DesktopAnalytics analytics(desk.folder.Path(), desk.log, desk.clock);
        analytics.Initialize();
        analytics.DesignEvent("Fuel_Filled");
        analytics.ProgressionEvent(engine::ProgressionStatus::Complete, "Mine2", "Equipment3",
                                   "Level7");
        // Initialize goes to the file but not into Sent, which holds just the two events.
        EXPECT_EQ(analytics.Sent(),
                  (Lines{"design Fuel_Filled", "progression Complete Mine2 Equipment3 Level7"}));
    }
    // Built after the first object is gone, as a new start of the program would be. It skips
    // Initialize, so the file must show that call once and still take the event.
    DesktopAnalytics nextRun(desk.folder.Path(), desk.log, desk.clock);
    nextRun.DesignEvent("GameRate_5");
    EXPECT_EQ(ReadLines(desk.folder / "analytics.jsonl"),
              (Lines{Stamped(R"("call":"initialize")"),
                     Stamped(R"("call":"design","eventName":"Fuel_Filled")"),
                     Stamped(R"("call":"progression","status":"Complete","progression1":"Mine2",)"
                             R"("progression2":"Equipment3","progression3":"Level7")"),
                     Stamped(R"("call":"design","eventName":"GameRate_5")")}));
    EXPECT_TRUE(desk.log.Lines().empty());
}

TEST(DesktopAppEvents, StartUpFinishesAtOnceAndEventsKeepTheirParameters) {
    Desk desk;
    DesktopAppEvents appEvents(desk.folder.Path(), desk.log, desk.clock);
    EXPECT_FALSE(appEvents.IsInitialized());
    bool initializedInCallback = false;
    bool covered = false;
    // The state has to be set before the callback runs, because code in the callback may ask for
    // it. The second callback must not have run by the time Initialize returns.
    appEvents.Initialize([&] { initializedInCallback = appEvents.IsInitialized(); },
                         [&](bool) { covered = true; });
    EXPECT_TRUE(initializedInCallback);
    EXPECT_FALSE(covered);
    appEvents.ActivateApp();
    // The parameters are given with fb_level first but come out in key order, fb_content_id first.
    // A missing value is written as null rather than left out, unlike the 2.5 of the next event.
    appEvents.LogAppEvent("Progress", std::nullopt,
                          {{"fb_level", "7"}, {"fb_content_id", "Mine2_Equipment3"}});
    appEvents.LogAppEvent("Purchase", 2.5, {});
    EXPECT_EQ(
        ReadLines(desk.folder / "app-events.jsonl"),
        (Lines{
            Stamped(R"("call":"initialize")"), Stamped(R"("call":"activate")"),
            Stamped(R"("call":"event","eventName":"Progress","valueToSum":null,)"
                    R"("parameters":{"fb_content_id":"Mine2_Equipment3","fb_level":"7"})"),
            Stamped(R"("call":"event","eventName":"Purchase","valueToSum":2.5,"parameters":{})")}));
}

TEST(DesktopServices, TextsAreEscapedForJsonAndUtf8IsKept) {
    const std::string fffd = "\xEF\xBF\xBD";  // U+FFFD, the replacement character
    // The nul case passes its length of 9, since a plain literal would end at the zero byte. The
    // number of replacements follows how far a sequence could still have been valid: E2 9D is a
    // good start and gives one, while no byte of C0 AF or ED A0 80 belongs to a valid start,
    // giving two and three.
    const struct {
        std::string text;
        std::string json;
    } cases[] = {
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"line\nbreak\ttab\r", R"("line\nbreak\ttab\r")"},
        {std::string("nul\0bell\x07", 9), R"("nul\u0000bell\u0007")"},
        {"❗⚠❗ 🚫⛽🚫 café", R"("❗⚠❗ 🚫⛽🚫 café")"},
        // Bytes that are not UTF-8 are replaced: a stray byte, a sequence cut short (one
        // replacement for the whole stub), an overlong form, a surrogate.
        {"a\xFFz", "\"a" + fffd + "z\""},
        {"cut\xE2\x9D", "\"cut" + fffd + "\""},
        {"\xC0\xAF", "\"" + fffd + fffd + "\""},
        {"\xED\xA0\x80", "\"" + fffd + fffd + fffd + "\""},
    };
    for (const auto& c : cases) {
        // A new folder for each text, so that the file holds exactly one line to compare.
        Desk desk;
        DesktopAnalytics analytics(desk.folder.Path(), desk.log, desk.clock);
        analytics.DesignEvent(c.text);
        EXPECT_EQ(ReadLines(desk.folder / "analytics.jsonl"),
                  (Lines{Stamped(R"("call":"design","eventName":)" + c.json)}))
            << c.json;
    }
}

TEST(DesktopNotifications, ALaterRunSeesThePendingReminderAndWhetherItIsDue) {
    Desk desk;
    const std::int64_t fire = kLeapDayTicks + 90 * engine::Clock::kTicksPerSecond;
    {
        DesktopNotifications notifications(desk.folder.Path(), desk.log, desk.clock);
        EXPECT_FALSE(notifications.Pending());
        notifications.CancelAllNotifications();
        // Due one tick before the real reminder. If cancelling failed to drop it, IsDue(fire - 1)
        // in the next run could be true.
        notifications.SendNotification({"earlier", "one", "channel_id", fire - 1});
        notifications.CancelAllNotifications();
        // Quotes, a line break and emoji make the text pass through both the escaping and the
        // parsing on its way to the next run.
        notifications.SendNotification({"❗⚠❗ \"tank\"", "🚫⛽🚫\nempty", "channel_id", fire});
    }
    DesktopNotifications nextRun(desk.folder.Path(), desk.log, desk.clock);
    const auto pending = nextRun.Pending();
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->title, "❗⚠❗ \"tank\"");
    EXPECT_EQ(pending->text, "🚫⛽🚫\nempty");
    EXPECT_EQ(pending->channelId, "channel_id");
    EXPECT_EQ(pending->fireTimeTicks, fire);
    EXPECT_FALSE(nextRun.IsDue(fire - 1));
    // The moment itself counts as due, so the comparison includes equality.
    EXPECT_TRUE(nextRun.IsDue(fire));
    EXPECT_TRUE(nextRun.IsDue(fire + 1));

    // Cancelled by a run that did not send it: the removal must reach the file, or the third run
    // would find the reminder again.
    nextRun.CancelAllNotifications();
    DesktopNotifications thirdRun(desk.folder.Path(), desk.log, desk.clock);
    EXPECT_FALSE(thirdRun.Pending());
    EXPECT_FALSE(thirdRun.IsDue(fire + 1));
    EXPECT_TRUE(desk.log.Lines().empty());
}

TEST(DesktopNotifications, LogsTheChannelTheCancellationsAndTheSends) {
    Desk desk;
    DesktopNotifications notifications(desk.folder.Path(), desk.log, desk.clock);
    // Only four fields are set. The false flags and the zero visibility in the expected line are
    // the struct's defaults, so changing a default changes this line.
    engine::NotificationChannel channel;
    channel.id = "channel_id";
    channel.name = "Default Channel";
    channel.description = "Generic notifications";
    channel.importance = 4;
    notifications.RegisterChannel(channel);
    notifications.CancelAllNotifications();
    notifications.SendNotification({"t", "x", "channel_id", kLeapDayTicks});
    EXPECT_EQ(
        ReadLines(desk.folder / "notifications.jsonl"),
        (Lines{
            Stamped(R"("call":"registerChannel","id":"channel_id","name":"Default Channel",)"
                    R"("description":"Generic notifications","importance":4,"canBypassDnd":false,)"
                    R"("canShowBadge":false,"enableLights":false,"enableVibration":false,)"
                    R"("lockScreenVisibility":0)"),
            Stamped(R"("call":"cancelAll")"),
            Stamped(
                R"("call":"send","title":"t","text":"x","channelId":"channel_id",)"
                R"("fireTimeTicks":638448087091230000,"fireTime":"2024-02-29T13:05:09.123")")}));
}

TEST(DesktopNotifications, ADamagedPendingFileReadsAsNothingPending) {
    // One kind of damage per entry: cut or foreign text, a missing or mistyped field, trailing
    // text, a lone surrogate, raw bytes that are not UTF-8. The time must be a plain integer that
    // fits 64 bits, so 1e5 is refused although it is whole, and so is 9223372036854775808, one
    // above the largest value.
    const char* contents[] = {
        "",
        "{",
        "not json",
        R"({"title":"a","text":"b","channelId":"c"})",
        R"({"title":"a","text":"b","channelId":"c","fireTimeTicks":"soon"})",
        R"({"title":"a","text":"b","channelId":"c","fireTimeTicks":1e5})",
        R"({"title":"a","text":"b","channelId":"c","fireTimeTicks":99999999999999999999})",
        R"({"title":"a","text":"b","channelId":"c","fireTimeTicks":5} trailing)",
        R"({"title":"\ud800","text":"b","channelId":"c","fireTimeTicks":5})",
        R"({"title":"a","text":"b","channelId":"c","fireTimeTicks":9223372036854775808})",
        R"({"title":7,"text":"b","channelId":"c","fireTimeTicks":5})",
        R"(["a","b","c",5])",
        "{\"title\":\"\xFF\",\"text\":\"b\",\"channelId\":\"c\",\"fireTimeTicks\":5}",
    };
    for (const char* content : contents) {
        Desk desk;
        DesktopNotifications notifications(desk.folder.Path(), desk.log, desk.clock);
        // Written after the service is built, so the damage is found when Pending reads the file,
        // not in the constructor.
        testing_support::WriteBytes(notifications.PendingFile(), content);
        EXPECT_FALSE(notifications.Pending()) << content;
        // At the latest possible moment any fire time that had been accepted would be due, so
        // false means that none was.
        EXPECT_FALSE(notifications.IsDue(LLONG_MAX)) << content;
        // Even an empty file is reported as damaged, whereas a file that does not exist is the
        // normal state and logs nothing.
        EXPECT_TRUE(desk.log.Contains(engine::LogLevel::Warning, "damaged")) << content;
    }
}

TEST(DesktopServices, AFolderThatCannotBeWrittenCostsOneLogLinePerFileAndNothingElse) {
    TempFolder temp;
    testing_support::WriteBytes(temp / "blocker", "a file, not a folder");
    // The parent is a regular file, so this folder can neither exist nor be created, whatever
    // rights the test runs with.
    const auto folder = temp / "blocker" / "data";
    engine::FakeClock clock{kLeapDayTicks};

    engine::Log analyticsLog;
    DesktopAnalytics analytics(folder, analyticsLog, clock);
    EXPECT_NO_THROW(analytics.Initialize());
    EXPECT_NO_THROW(analytics.DesignEvent("Fuel_Filled"));
    EXPECT_NO_THROW(analytics.DesignEvent("Fuel_Filled"));
    // Three calls fail to write but only the first is reported, which keeps a lasting fault from
    // flooding the log. Sent still lists both events, as it does not depend on the file.
    EXPECT_EQ(analyticsLog.Lines().size(), 1u);
    EXPECT_TRUE(analyticsLog.Contains(engine::LogLevel::Warning, "analytics.jsonl"));
    EXPECT_EQ(analytics.Sent().size(), 2u);

    engine::Log appEventsLog;
    DesktopAppEvents appEvents(folder, appEventsLog, clock);
    bool completed = false;
    // Start-up must complete although its line cannot be written, and a null second callback is
    // accepted.
    EXPECT_NO_THROW(appEvents.Initialize([&] { completed = true; }, nullptr));
    EXPECT_TRUE(completed);
    EXPECT_NO_THROW(appEvents.ActivateApp());
    EXPECT_EQ(appEventsLog.Lines().size(), 1u);

    engine::Log notificationsLog;
    DesktopNotifications notifications(folder, notificationsLog, clock);
    // The second round repeats the same failures and must add no warnings.
    for (int i = 0; i < 2; ++i) {
        EXPECT_NO_THROW(notifications.CancelAllNotifications());
        EXPECT_NO_THROW(notifications.SendNotification({"t", "x", "channel_id", kLeapDayTicks}));
    }
    // With a folder configured, a reminder that could not be stored is not reported as pending.
    EXPECT_FALSE(notifications.Pending());
    EXPECT_EQ(notificationsLog.Lines().size(), 2u);  // the log file and the pending file
    EXPECT_TRUE(notificationsLog.Contains(engine::LogLevel::Warning, "notifications.jsonl"));
    EXPECT_TRUE(notificationsLog.Contains(engine::LogLevel::Warning, "notification-pending.json"));
}

TEST(JsonLinesFile, AFullFileIsSetAsideAndOnlyTheNewestOldFilesAreKept) {
    TempFolder temp;
    engine::Log log;
    engine::ServiceLogs place(temp.Path());
    place.rotateBytes = 100;  // two of the lines below
    place.keptOldFiles = 2;
    Lines written;
    // Records each line as it is appended, so the files can be compared with the tail of
    // everything written over both runs.
    const auto write = [&](engine::JsonLinesFile& lines, int from, int to) {
        for (int i = from; i < to; ++i) {
            written.push_back(R"({"n":)" + std::to_string(i) + R"(,"pad":"xxxxxxxxxxxxxxxxxxxx"})");
            EXPECT_TRUE(lines.Append(written.back()));
        }
    };
    {
        engine::JsonLinesFile lines(place, "analytics.jsonl", log, "Test");
        write(lines, 0, 31);
    }
    // A later run goes on from the size the file already has.
    engine::JsonLinesFile again(place, "analytics.jsonl", log, "Test");
    write(again, 31, 40);

    const auto file = temp / "analytics.jsonl";
    Lines kept;
    // Oldest file first, because a higher suffix means an older file. This puts the collected
    // lines in the order they were written.
    for (const char* suffix : {".2", ".1", ""}) {
        const auto part = std::filesystem::path(file.string() + suffix);
        ASSERT_TRUE(std::filesystem::exists(part)) << suffix;
        EXPECT_LE(std::filesystem::file_size(part), place.rotateBytes) << suffix;
        for (const auto& line : ReadLines(part)) kept.push_back(line);
    }
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".3"));
    EXPECT_EQ(kept, Lines(written.end() - 6, written.end()));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(JsonLinesFile, ALineLongerThanTheLimitGetsAFileOfItsOwn) {
    TempFolder temp;
    engine::Log log;
    engine::ServiceLogs place(temp.Path());
    // Both lines are over 10 bytes. The first goes into the still empty file whole, and the second
    // sets that file aside before it is written, so no line is split or dropped.
    place.rotateBytes = 10;
    place.keptOldFiles = 1;
    engine::JsonLinesFile lines(place, "a.jsonl", log, "Test");
    for (const char* line : {"first line, too long", "second line, too long"})
        EXPECT_TRUE(lines.Append(line));
    EXPECT_EQ(ReadLines(temp / "a.jsonl.1"), (Lines{"first line, too long"}));
    EXPECT_EQ(ReadLines(temp / "a.jsonl"), (Lines{"second line, too long"}));
}

TEST(DesktopServices, InMemoryTheyKeepTheLatestLinesAndTheReminderWithNoFile) {
    engine::Log log;
    engine::FakeClock clock{kLeapDayTicks};
    // Built without a folder, which is what selects keeping the lines in memory.
    engine::ServiceLogs memory;
    memory.rotateBytes = 1000;
    memory.keptOldFiles = 1;
    ASSERT_TRUE(memory.InMemory());

    DesktopAnalytics analytics(memory, log, clock);
    for (int i = 0; i < 1000; ++i) analytics.DesignEvent("Event" + std::to_string(i));
    EXPECT_TRUE(analytics.Lines().Path().empty());
    const auto& kept = analytics.Lines().KeptLines();
    std::size_t bytes = 0;
    // The extra one is the line break that a file would hold, so memory is measured like a file.
    // The bound of 2000 is the current 1000 bytes plus one old batch of the same size.
    for (const auto& line : kept) bytes += line.size() + 1;
    EXPECT_LE(bytes, 2000u);
    // An event line here takes about 101 bytes with its break, so 9 fit in one batch of 1000. More
    // than 10 shows that the older batch is kept as well.
    EXPECT_GT(kept.size(), 10u);
    EXPECT_EQ(kept.back(), Stamped(R"("call":"design","eventName":"Event999")"));
    // The count covers all the events, while the list of their texts is capped and drops the
    // oldest.
    EXPECT_EQ(analytics.SentCount(), 1000u);
    EXPECT_LE(analytics.Sent().size(), 256u);
    EXPECT_EQ(analytics.Sent().back(), "design Event999");

    DesktopNotifications notifications(memory, log, clock);
    EXPECT_TRUE(notifications.PendingFile().empty());
    EXPECT_FALSE(notifications.Pending());
    notifications.SendNotification({"t", "x", "channel_id", kLeapDayTicks + 5});
    // Here the object itself holds the reminder, so it can be found though there is no pending
    // file.
    ASSERT_TRUE(notifications.Pending());
    EXPECT_EQ(notifications.Pending()->fireTimeTicks, kLeapDayTicks + 5);
    EXPECT_TRUE(notifications.IsDue(kLeapDayTicks + 5));
    notifications.CancelAllNotifications();
    EXPECT_FALSE(notifications.Pending());
    // The send and the cancellation: asking for Pending or IsDue records nothing.
    EXPECT_EQ(notifications.Lines().KeptLines().size(), 2u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(JsonLinesFile, AFileThatCannotBeSetAsideKeepsEveryLineAndSaysSoOnce) {
    TempFolder temp;
    engine::Log log;
    engine::ServiceLogs place(temp.Path());
    // With its break, "one line" takes 9 bytes and fits. Both later lines pass the limit, so
    // setting aside is tried and fails twice, yet the log gets one warning.
    place.rotateBytes = 10;
    place.keptOldFiles = 1;
    // A folder with something in it where the old file should go: neither removed nor replaced.
    std::filesystem::create_directories(temp / "a.jsonl.1" / "inside");
    engine::JsonLinesFile lines(place, "a.jsonl", log, "Test");
    for (const char* line : {"one line", "two lines", "three lines"})
        EXPECT_TRUE(lines.Append(line));
    // Keeping the lines comes before keeping the limit: the file grows past 10 bytes rather than
    // losing one.
    EXPECT_EQ(ReadLines(temp / "a.jsonl"), (Lines{"one line", "two lines", "three lines"}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cannot set aside"));
}
