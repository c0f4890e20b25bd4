/*
 * Drives a repeating timed event through its waiting and running phases and checks its
 * announcements, its registration by identifier and what it keeps in the store. Tests seed the
 * store first, build a world whose scene holds the event, then let time pass by frames, through
 * the class-wide offline list or by calling the event directly. Listeners write into a watch
 * object, which is declared before the world because they keep a pointer to it. States are
 * compared as one line of text, built in the same form from the event and from the store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/time/RepeatingEvent.h"
#include "game/time/TimeOutGame.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestWorld.h"

using engine::LogLevel;
using engine::Scene;
using game::RepeatingEvent;
using game::TimeOutGame;
using testing_support::Journal;
using testing_support::TestWorld;
using Type = game::RepeatingEventTimeCalculateType;
using Entries = std::vector<std::string>;

namespace {

constexpr const char* kId = "X5TapBonus";
// The two ranges do not overlap: with the upper bound excluded, a drawn wait is 100 to 199 and a
// drawn event length 30 to 59. A value drawn from the wrong pair of bounds therefore fails the
// range checks.
constexpr int kMinWait = 100, kMaxWait = 200;
constexpr int kMinEvent = 30, kMaxEvent = 60;

// Everything an event announces: the order in the journal, the values beside it.
struct EventWatch {
    Journal journal;
    // The remaining share of the event, time left over length. It is not clamped, so late or
    // backward time gives values below 0 or above 1.
    std::vector<float> progress;
    std::vector<std::int64_t> secondsLeft;
    // The listeners capture this, so the watch must stay at one address and outlive the event's
    // last announcement. Attaching while the scene is being built is early enough to hear the
    // phase announced at creation.
    void Attach(RepeatingEvent& e) {
        e.onEventBegin.AddListener([this] { journal.Add("begin"); });
        e.onEventFinish.AddListener([this] { journal.Add("finish"); });
        e.inEventTimeProgress.AddListener([this](float p) {
            journal.Add("progress");
            progress.push_back(p);
        });
        e.inEventSecondsTimeLeft.AddListener([this](std::int64_t s) {
            journal.Add("left");
            secondsLeft.push_back(s);
        });
    }
    void Clear() {
        journal.Clear();
        progress.clear();
        secondsLeft.clear();
    }
};

struct Bounds {
    // The order matters to callers that use plain braces: {1, 1, 30, 30} is a wait of 1 and an
    // event of 30.
    int minWait = kMinWait, maxWait = kMaxWait, minEvent = kMinEvent, maxEvent = kMaxEvent;
};

void Configure(RepeatingEvent& e, Type type, const std::string& id, Bounds b = {}) {
    e.timeCalculateType = type;
    e.eventNameID = id;
    e.minTimeWithoutEvent = b.minWait;
    e.maxTimeWithOutEvent = b.maxWait;
    e.minTimeInEvent = b.minEvent;
    e.maxTimeInEvent = b.maxEvent;
}

// Configures the component after adding it, which works because callers run this inside the scene
// builder, before the event uses its settings. In a running scene the object is made inactive
// first, as the tests that add an event late do.
RepeatingEvent& AddEvent(Scene& s, Type type, EventWatch* watch = nullptr, Bounds b = {},
                         const std::string& id = kId) {
    auto& e = s.CreateGameObject(id).AddComponent<RepeatingEvent>();
    Configure(e, type, id, b);
    if (watch) watch->Attach(e);
    return e;
}

// Takes raw text instead of numbers so that a test can also plant values that do not parse. The
// keys must be in place before the world is built, since the event reads them at creation.
void Store(engine::SaveStore& store, const char* timeLeft, const char* lifeTime,
           const char* isEvent) {
    const std::string id = kId;
    store.SetString(id + "_TimeLeft", timeLeft);
    store.SetString(id + "_EventLifeTime", lifeTime);
    store.SetString(id + "_IsEvent", isEvent);
}

// The three keys as one line, so a failure shows them all.
std::string Stored(engine::SaveStore& store) {
    const std::string id = kId;
    // A missing key shows as a dash, so it cannot be mistaken for a stored zero.
    return store.GetString(id + "_TimeLeft", "-") + " " +
           store.GetString(id + "_EventLifeTime", "-") + " " +
           store.GetString(id + "_IsEvent", "-");
}

// Must keep the field order and the capitalised True and False of the stored text, because tests
// compare the result directly with Stored, for example "25 40 True".
std::string StateOf(const RepeatingEvent& e) {
    return std::to_string(e.timeLeft) + " " + std::to_string(e.eventLifeTime) + " " +
           (e.isEvent ? "True" : "False");
}

}  // namespace

TEST(RepeatingEvent, AskingForAnIdentifierNobodyRegisteredLogsTheErrorAndGivesNothing) {
    TestWorld world([](Scene&) {});
    EXPECT_EQ(RepeatingEvent::GetRepeatingEventByID("X5TapBonus"), nullptr);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "RepeatingEvent: 'X5TapBonus' not found!"));

    engine::GameObject& object = world.scene().CreateGameObject("Late");
    // Inactive while it is configured, so the identifier is in place when the event is activated.
    object.SetActive(false);
    auto& e = object.AddComponent<RepeatingEvent>();
    Configure(e, Type::InGameOnlyTimeCalculate, kId);
    object.SetActive(true);
    // Drops the error logged by the failed lookup above, which the empty-log check below would
    // otherwise see.
    world.log().Clear();
    EXPECT_EQ(RepeatingEvent::GetRepeatingEventByID("X5TapBonus"), &e);
    EXPECT_TRUE(world.log().Lines().empty());
}

TEST(RepeatingEvent, ASecondEventUnderTheSameIdentifierLeavesTheFirstRegistered) {
    RepeatingEvent* first = nullptr;
    TestWorld world([&](Scene& s) {
        // Kept so that the lookup can be compared by address: both components share identifier and
        // settings, so nothing else tells them apart.
        first = &AddEvent(s, Type::InGameOnlyTimeCalculate);
        AddEvent(s, Type::InGameOnlyTimeCalculate);
    });
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "'X5TapBonus' is already registered"));
    EXPECT_EQ(RepeatingEvent::GetRepeatingEventByID(kId), first);
}

TEST(RepeatingEvent, ADestroyedEventIsNotFoundHearsNoMoreReportsAndCanBeReplaced) {
    RepeatingEvent* gone = nullptr;
    TestWorld world([&](Scene& s) { gone = &AddEvent(s, Type::OutGameTimeCalculate); });
    // The pointer dangles from here on, so the checks below ask the class-wide list and the
    // registry and do not touch the object.
    world.app().Destroy(gone->gameObject());
    TimeOutGame::onTimeOutGame().Invoke(5);
    EXPECT_FALSE(TimeOutGame::onTimeOutGame().HasSubscribers());
    EXPECT_EQ(RepeatingEvent::GetRepeatingEventByID(kId), nullptr);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "RepeatingEvent: 'X5TapBonus' not found!"));

    engine::GameObject& object = world.scene().CreateGameObject("Again");
    object.SetActive(false);
    auto& again = object.AddComponent<RepeatingEvent>();
    Configure(again, Type::OutGameTimeCalculate, kId);
    object.SetActive(true);
    EXPECT_EQ(RepeatingEvent::GetRepeatingEventByID(kId), &again);
    // Had the destroyed event kept its registration, its replacement would have caused this
    // warning, as a duplicate does.
    EXPECT_FALSE(world.log().Contains(LogLevel::Warning, "already registered"));
}

// The phase is announced at creation even when nothing has just changed: begin inside an event,
// finish while waiting. Stored text that cannot be read, or that belongs to an in-game-only event,
// is passed over and a wait is drawn instead.
TEST(RepeatingEvent, CreationLoadsTheOutOfGameStateOrDrawsAWaitAndAnnouncesThePhase) {
    const struct {
        const char* what;
        Type type;
        const char* stored[3];  // timeLeft, eventLifeTime, isEvent; nullptr: no keys
        const char* expected;   // nullptr: a freshly drawn wait
        const char* announced;
    } cases[] = {
        {"first run", Type::OutGameTimeCalculate, {}, nullptr, "finish"},
        {"in an event", Type::OutGameTimeCalculate, {"25", "40", "True"}, "25 40 True", "begin"},
        {"waiting", Type::OutGameTimeCalculate, {"25", "40", "False"}, "25 40 False", "finish"},
        {"damaged", Type::OutGameTimeCalculate, {"abc", "4e1", "true"}, nullptr, "finish"},
        {"in-game only", Type::InGameOnlyTimeCalculate, {"25", "40", "True"}, nullptr, "finish"},
    };
    for (const auto& c : cases) {
        TestWorld::Process process;
        // An empty initialiser leaves null pointers, so the first-run case stores nothing.
        if (c.stored[0]) Store(*process.store, c.stored[0], c.stored[1], c.stored[2]);
        const int writes = process.store->WriteCount();
        EventWatch watch;
        RepeatingEvent* e = nullptr;
        // No frame runs, so no second can be counted off before the state is compared.
        TestWorld world([&](Scene& s) { e = &AddEvent(s, c.type, &watch); }, process,
                        /*runFirstFrame=*/false);
        if (c.expected) {
            EXPECT_EQ(StateOf(*e), c.expected) << c.what;
        } else {
            EXPECT_GE(e->timeLeft, kMinWait) << c.what;
            EXPECT_LT(e->timeLeft, kMaxWait) << c.what;
            EXPECT_EQ(e->eventLifeTime, 0) << c.what;
            EXPECT_FALSE(e->IsEvent()) << c.what;
        }
        EXPECT_EQ(watch.journal.entries, (Entries{c.announced})) << c.what;
        // Neither loading a state nor drawing a new one may write to the store.
        EXPECT_EQ(world.store().WriteCount(), writes) << c.what;
        EXPECT_EQ(RepeatingEvent::GetRepeatingEventByID(kId), e) << c.what;
    }
}

// One counted second takes the wait from 100 to 99, and the 1000 seconds away run far past that.
// The surplus is not taken from the event that begins, so its time left equals its full length.
TEST(RepeatingEvent, ClosedPastTheEndOfTheWaitTheEventBeginsOnceWithItsFullLength) {
    TestWorld::Process process;
    Store(*process.store, "100", "0", "False");
    process.store->SetString(TimeOutGame::kSaveKey, std::to_string(process.clock->NowTicks()));
    process.clock->AdvanceSeconds(1000);
    EventWatch watch;
    RepeatingEvent* e = nullptr;
    TestWorld world(
        [&](Scene& s) {
            s.CreateGameObject("TimeOutGame").AddComponent<TimeOutGame>();
            e = &AddEvent(s, Type::OutGameTimeCalculate, &watch);
        },
        process);
    world.Frames(70);  // one counted second, then the offline report

    // The first entry is the waiting phase announced at creation; the counted waiting second adds
    // none.
    EXPECT_EQ(watch.journal.entries, (Entries{"finish", "begin", "left"}));
    EXPECT_TRUE(e->IsEvent());
    EXPECT_GE(e->eventLifeTime, kMinEvent);
    EXPECT_LT(e->eventLifeTime, kMaxEvent);
    EXPECT_EQ(e->timeLeft, e->eventLifeTime);
    EXPECT_EQ(watch.secondsLeft, (std::vector<std::int64_t>{e->eventLifeTime}));
    EXPECT_EQ(Stored(world.store()), StateOf(*e));
}

// Time left drops by the given seconds, so a negative amount adds to it: 100 - (-50) = 150.
// Progress is the new time left over the length and is announced even on the step that ends the
// event: 30 - 100 = -70 gives -70 / 60. Reaching exactly 0 already ends it.
TEST(RepeatingEvent, CountingChangesPhaseAtMostOnceAndSavesTheNewState) {
    const struct {
        const char* what;
        const char* before[3];  // timeLeft, eventLifeTime, isEvent as stored
        std::int64_t time;
        Entries announced;
        std::optional<float> progress;
        std::optional<std::int64_t> timeLeft;  // none: a freshly drawn phase
    } cases[] = {
        {"a waiting second", {"100", "0", "False"}, 1, {}, {}, 99},
        {"clock set back while waiting", {"100", "0", "False"}, -50, {}, {}, 150},
        {"report past the wait", {"100", "0", "False"}, 1000, {"begin", "left"}, {}, {}},
        {"an event second", {"30", "60", "True"}, 1, {"progress", "left"}, 29.f / 60.f, 29},
        {"report ending the event exactly",
         {"30", "60", "True"},
         30,
         {"progress", "finish"},
         0.f,
         {}},
        {"report past the event",
         {"30", "60", "True"},
         100,
         {"progress", "finish"},
         -70.f / 60.f,
         {}},
        {"clock set back in an event",
         {"30", "60", "True"},
         -50,
         {"progress", "left"},
         80.f / 60.f,
         80},
    };
    for (const auto& c : cases) {
        TestWorld::Process process;
        Store(*process.store, c.before[0], c.before[1], c.before[2]);
        EventWatch watch;
        RepeatingEvent* e = nullptr;
        TestWorld world([&](Scene& s) { e = &AddEvent(s, Type::OutGameTimeCalculate, &watch); },
                        process, /*runFirstFrame=*/false);
        // Creation has already announced a phase, which would otherwise be the first entry
        // compared.
        watch.Clear();
        const bool wasEvent = e->IsEvent();

        TimeOutGame::onTimeOutGame().Invoke(c.time);
        EXPECT_EQ(watch.journal.entries, c.announced) << c.what;
        if (c.progress) {
            ASSERT_EQ(watch.progress.size(), 1u) << c.what;
            EXPECT_FLOAT_EQ(watch.progress[0], *c.progress) << c.what;
        }
        if (c.timeLeft) {
            EXPECT_EQ(e->timeLeft, *c.timeLeft) << c.what;
            EXPECT_EQ(e->IsEvent(), wasEvent) << c.what;
        } else {
            // No expected time means the phase changed. The new length is random, so it can only
            // be held against the bounds of the phase just entered.
            EXPECT_NE(e->IsEvent(), wasEvent) << c.what;
            EXPECT_GE(e->timeLeft, e->IsEvent() ? kMinEvent : kMinWait) << c.what;
            EXPECT_LT(e->timeLeft, e->IsEvent() ? kMaxEvent : kMaxWait) << c.what;
        }
        if (!watch.secondsLeft.empty()) {
            EXPECT_EQ(watch.secondsLeft.back(), e->timeLeft) << c.what;
        }
        EXPECT_EQ(Stored(world.store()), StateOf(*e)) << c.what;
    }
}

TEST(RepeatingEvent, EachCountedSecondStoresItsThreeKeysInOneScope) {
    // A wait ending, an event second, an event ending: each writes the state as one commit.
    const struct {
        const char* isEvent;
        std::int64_t time;
    } cases[] = {{"False", 1000}, {"True", 1}, {"True", 1000}};
    for (const auto [isEvent, time] : cases) {
        TestWorld::Process process;
        Store(*process.store, "30", "60", isEvent);
        TestWorld world([&](Scene& s) { AddEvent(s, Type::OutGameTimeCalculate); }, process,
                        /*runFirstFrame=*/false);
        int outside = 0;
        int inside = 0;
        // Sorts the event's writes by whether a transaction is open. Other keys are skipped so
        // that they cannot disturb the count of three.
        process.store->onWrite = [&](std::string_view key) {
            if (!key.starts_with(kId)) return;
            (process.store->InTransaction() ? inside : outside)++;
        };
        const int commits = process.store->CommitCount();
        TimeOutGame::onTimeOutGame().Invoke(time);
        EXPECT_EQ(outside, 0) << isEvent << " " << time;
        EXPECT_EQ(inside, 3) << isEvent << " " << time;
        // Three writes but one commit: the keys change together, so a new time is not saved beside
        // an old phase.
        EXPECT_EQ(process.store->CommitCount(), commits + 1) << isEvent << " " << time;
    }
}

TEST(RepeatingEvent, AnEventOfThirtySecondsReportsFullLengthFirstThenCountsDownToZero) {
    EventWatch watch;
    RepeatingEvent* e = nullptr;
    std::string seenAtBegin;
    TestWorld world([&](Scene& s) {
        // Equal bounds fix the draw: a wait of 1 second and an event of 30.
        e = &AddEvent(s, Type::InGameOnlyTimeCalculate, &watch, {1, 1, 30, 30});
        // Reads the state at the moment of the announcement, which shows that time left, length
        // and phase are set before onEventBegin fires.
        e->onEventBegin.AddListener([&] { seenAtBegin = StateOf(*e); });
    });
    world.Seconds(1);  // the one-second wait ends: the event begins
    EXPECT_EQ(watch.journal.entries, (Entries{"finish", "begin", "left"}));
    EXPECT_EQ(seenAtBegin, "30 30 True");
    EXPECT_EQ(watch.secondsLeft, (std::vector<std::int64_t>{30}));
    EXPECT_TRUE(watch.progress.empty());

    watch.Clear();
    world.Seconds(1);
    EXPECT_EQ(watch.journal.entries, (Entries{"progress", "left"}));
    EXPECT_FLOAT_EQ(watch.progress[0], 29.f / 30.f);
    EXPECT_EQ(watch.secondsLeft, (std::vector<std::int64_t>{29}));

    watch.Clear();
    // These 29 seconds take the time from 29 to 0. The first 28 announce 28 down to 1; the last
    // announces progress 0 and finish, with no seconds left.
    world.Seconds(29);
    EXPECT_EQ(watch.secondsLeft.back(), 1);
    EXPECT_EQ(watch.progress.back(), 0.f);
    EXPECT_EQ(watch.journal.entries.back(), "finish");
    EXPECT_EQ(watch.journal.Count("left"), 28u);
    EXPECT_FALSE(e->IsEvent());
}

TEST(RepeatingEvent, AnInGameOnlyEventIgnoresTheStoreAndOfflineTimeAndStartsAfreshEachRun) {
    TestWorld::Process process;
    Store(*process.store, "5", "40", "True");
    // 10,000 seconds back, at 10,000,000 ticks a second.
    process.store->SetString(TimeOutGame::kSaveKey,
                             std::to_string(process.clock->NowTicks() - 10'000 * 10'000'000LL));
    const std::string storedBefore = Stored(*process.store);
    // Both runs share the process, so the second would meet anything the first had saved for this
    // event.
    for (int run = 0; run < 2; ++run) {
        EventWatch watch;
        RepeatingEvent* e = nullptr;
        std::vector<std::int64_t> reports;
        TestWorld world(
            [&](Scene& s) {
                s.CreateGameObject("TimeOutGame").AddComponent<TimeOutGame>();
                e = &AddEvent(s, Type::InGameOnlyTimeCalculate, &watch);
                TimeOutGame::onTimeOutGame().Add(engine::Delegate<std::int64_t>::FromCallable(
                    [&](std::int64_t seconds) { reports.push_back(seconds); }));
            },
            process);
        const std::int64_t drawn = e->timeLeft;
        EXPECT_GE(drawn, kMinWait) << run;
        EXPECT_LT(drawn, kMaxWait) << run;
        world.Frames(70);
        ASSERT_EQ(reports.size(), 1u) << run;
        if (run == 0) {
            EXPECT_GT(reports[0], 9000);  // there was offline time to ignore
        }
        // The counted second is all that was taken off; the offline report, over 9000 in the first
        // run, would have ended a wait of at most 199.
        EXPECT_EQ(e->timeLeft, drawn - 1) << run;
        EXPECT_EQ(watch.journal.entries, (Entries{"finish"})) << run;
        EXPECT_EQ(Stored(world.store()), storedBefore) << run;
    }
}

TEST(RepeatingEvent, EventLengthsAreDrawnWithTheUpperBoundExcluded) {
    const struct { int min, max, lowest, highest; } cases[] = {{10, 20, 10, 19}, {15, 15, 15, 15}};
    for (const auto& c : cases) {
        RepeatingEvent* e = nullptr;
        TestWorld world(
            [&](Scene& s) {
                e = &AddEvent(s, Type::InGameOnlyTimeCalculate, nullptr, {1, 2, c.min, c.max});
            },
            {}, /*runFirstFrame=*/false);
        // Both start outside the range on the opposite side, so the first length seen replaces
        // them.
        int lowest = c.max + 1, highest = c.min - 1;
        for (int phase = 0; phase < 400; ++phase) {
            // 1000 outlasts any phase here and a call changes phase at most once, so waits and
            // events alternate: 400 calls give 200 event lengths. If ten lengths are equally
            // likely, missing a given one has a chance of 0.9^200, below one in a billion.
            e->TimeCalculate(1000);
            if (!e->IsEvent()) continue;
            lowest = std::min<int>(lowest, static_cast<int>(e->eventLifeTime));
            highest = std::max<int>(highest, static_cast<int>(e->eventLifeTime));
        }
        EXPECT_EQ(lowest, c.lowest) << c.min << ".." << c.max;
        EXPECT_EQ(highest, c.highest) << c.min << ".." << c.max;
    }
}
