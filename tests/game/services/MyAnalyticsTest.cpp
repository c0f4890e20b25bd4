/*
 * Checks how game events reach two outside services, an analytics one and an app-events one, each
 * replaced by a fake that logs its calls as text. Creating the component starts both services, so
 * most tests either clear the logs first or expect the start-up lines in front. A purchase goes to
 * analytics and then to app events, while design events go to analytics alone. The remaining tests
 * make a service fail, answer late or be absent, and check that the game carries on. They also
 * cover the game clock, which stops while the app-events service covers the game.
 */
#include <gtest/gtest.h>

#include "engine/app/Time.h"
#include "engine/routine/Routine.h"
#include "game/services/MyAnalytics.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestWorld.h"

using engine::Scene;
using game::MyAnalytics;
using testing_support::Journal;
using testing_support::TestWorld;
using Entries = std::vector<std::string>;

namespace {

MyAnalytics& AddAnalytics(Scene& s) {
    return s.CreateGameObject("MyAnalytics").AddComponent<MyAnalytics>();
}

// Waits in game seconds, so a frozen game shows as a wait that never ends.
class Waiter : public engine::Component {
public:
    // Keeps a reference, so the journal has to be declared before the world that owns this
    // component.
    explicit Waiter(Journal& j) : journal(j) {}
    Journal& journal;

protected:
    void Start() override { StartCoroutine(WaitThenNote(2)); }

private:
    engine::Routine WaitThenNote(double seconds) {
        co_await engine::WaitForSeconds(seconds);
        journal.Add("waited");
    }
};

}  // namespace

// Mine, equipment and level are written out as given, with zero and negative numbers neither
// clamped nor refused. Mine 2, equipment 3 and level 7 become three separate parts for analytics,
// but one joined id, Mine2_Equipment3, plus a level for app events.
TEST(MyAnalytics, EquipmentBuySendsTheProgressionAndThenTheProgressAppEvent) {
    const struct {
        int mine, equipment, level;
        const char* progression;
        const char* appEvent;
    } cases[] = {
        {4, 0, 1, "progression Complete Mine4 Equipment0 Level1",
         "event Progress fb_content_id=Mine4_Equipment0 fb_level=1"},
        {2, 3, 7, "progression Complete Mine2 Equipment3 Level7",
         "event Progress fb_content_id=Mine2_Equipment3 fb_level=7"},
        {1, 10, 12, "progression Complete Mine1 Equipment10 Level12",
         "event Progress fb_content_id=Mine1_Equipment10 fb_level=12"},
        {-1, 0, -3, "progression Complete Mine-1 Equipment0 Level-3",
         "event Progress fb_content_id=Mine-1_Equipment0 fb_level=-3"},
    };
    for (const auto& c : cases) {
        MyAnalytics* analytics = nullptr;
        TestWorld world([&](Scene& s) { analytics = &AddAnalytics(s); });
        // Creation has already logged the start-up of both services; without clearing, the exact
        // comparisons below would fail.
        world.analytics().log.clear();
        world.appEvents().log.clear();
        analytics->EquipmentBuy(c.mine, c.equipment, c.level);
        EXPECT_EQ(world.analytics().log, (Entries{c.progression}));
        EXPECT_EQ(world.appEvents().log, (Entries{c.appEvent}));
    }
}

TEST(MyAnalytics, DesignEventsCarryTheirNames) {
    MyAnalytics* analytics = nullptr;
    TestWorld world([&](Scene& s) { analytics = &AddAnalytics(s); });
    world.analytics().log.clear();
    analytics->FuelFilled();
    analytics->FuelUpgrade();
    // SimpleEvent passes its text on unchanged, while the two calls before it use names fixed in
    // the component.
    analytics->SimpleEvent("Fuel_Filled_FREE");
    analytics->SimpleEvent("GameRate_5");
    EXPECT_EQ(world.analytics().log, (Entries{"design Fuel_Filled", "design Fuel_TankUpgraded",
                                              "design Fuel_Filled_FREE", "design GameRate_5"}));
    // This log was not cleared, so exactly the two start-up lines mean the four events added
    // nothing.
    EXPECT_EQ(world.appEvents().log,
              (Entries{"initialize", "activate"}));  // design events stay in analytics
}

// A service that is already running is only activated, not initialized again. One that fails to
// start is not activated and leaves a single Info line. Analytics is started in all three cases.
TEST(MyAnalytics, CreationStartsTheAppEventsServiceThenTheAnalyticsService) {
    const struct {
        const char* name;
        bool alreadyInitialized;
        bool initSucceeds;
        Entries appEvents;
        bool failureNoted;
    } cases[] = {
        {"cold start", false, true, {"initialize", "activate"}, false},
        {"already running", true, true, {"activate"}, false},
        {"start-up fails", false, false, {"initialize"}, true},
    };
    for (const auto& c : cases) {
        TestWorld::Process process;
        process.appEvents->initialized = c.alreadyInitialized;
        process.appEvents->initSucceeds = c.initSucceeds;
        TestWorld world([](Scene& s) { AddAnalytics(s); }, process);
        EXPECT_EQ(world.appEvents().log, c.appEvents) << c.name;
        EXPECT_EQ(world.analytics().log, (Entries{"init"})) << c.name;
        EXPECT_EQ(
            world.log().Contains(engine::LogLevel::Info, "app-events service failed to initialize"),
            c.failureNoted)
            << c.name;
        EXPECT_EQ(world.log().Lines().size(), c.failureNoted ? 1u : 0u) << c.name;
    }
}

TEST(MyAnalytics, TheAppActivatesOnlyWhenTheServiceReportsItsStartUpFinished) {
    TestWorld::Process process;
    // The fake now holds its answer back until CompleteInit is called.
    process.appEvents->autoComplete = false;
    TestWorld world([](Scene& s) { AddAnalytics(s); }, process);
    // Time alone must not trigger the activation; it hangs on the service's callback.
    world.Seconds(3);
    EXPECT_EQ(world.appEvents().log, (Entries{"initialize"}));
    world.appEvents().CompleteInit();
    EXPECT_EQ(world.appEvents().log, (Entries{"initialize", "activate"}));
}

// The failure is not remembered as a reason to stop sending: only "activate" is missing from the
// log, and the purchase still goes out.
TEST(MyAnalytics, AfterAFailedStartUpAppEventsAreStillAttempted) {
    TestWorld::Process process;
    process.appEvents->initSucceeds = false;
    MyAnalytics* analytics = nullptr;
    TestWorld world([&](Scene& s) { analytics = &AddAnalytics(s); }, process);
    analytics->EquipmentBuy(1, 2, 3);
    EXPECT_EQ(world.appEvents().log,
              (Entries{"initialize", "event Progress fb_content_id=Mine1_Equipment2 fb_level=3"}));
}

TEST(MyAnalytics, AFailingAnalyticsServiceSkipsTheAppEventAndDisturbsNothing) {
    TestWorld::Process process;
    // Makes event sends fail but not the start-up, which is why "init" is still logged below.
    process.analytics->failSends = true;
    MyAnalytics* analytics = nullptr;
    TestWorld world([&](Scene& s) { analytics = &AddAnalytics(s); }, process);
    world.appEvents().log.clear();
    EXPECT_NO_THROW(analytics->EquipmentBuy(2, 3, 7));
    EXPECT_NO_THROW(analytics->FuelFilled());
    EXPECT_NO_THROW(analytics->SimpleEvent("GameRate_4"));
    // The progression goes first, and its failure ends the purchase report before the app event is
    // reached.
    EXPECT_TRUE(world.appEvents().log.empty());
    EXPECT_EQ(world.analytics().log, (Entries{"init"}));

    // Once the service takes events again, they flow as before.
    world.analytics().failSends = false;
    // The earlier failures did not switch anything off, and the events lost meanwhile are not sent
    // again.
    analytics->EquipmentBuy(2, 3, 7);
    EXPECT_EQ(world.appEvents().log,
              (Entries{"event Progress fb_content_id=Mine2_Equipment3 fb_level=7"}));
    EXPECT_TRUE(world.log().Lines().empty());
}

TEST(MyAnalytics, AFailingAppEventsServiceDisturbsNothing) {
    TestWorld::Process process;
    process.appEvents->initialized = true;  // so creation activates, which fails
    process.appEvents->failSends = true;
    MyAnalytics* analytics = nullptr;
    TestWorld world([&](Scene& s) { analytics = &AddAnalytics(s); }, process);
    EXPECT_EQ(world.analytics().log, (Entries{"init"}));  // creation went on past the failure
    EXPECT_NO_THROW(analytics->EquipmentBuy(5, 1, 2));
    // The other way round nothing is lost in analytics, because the progression was out before the
    // app event failed.
    EXPECT_EQ(world.analytics().log.back(), "progression Complete Mine5 Equipment1 Level2");
    EXPECT_TRUE(world.appEvents().log.empty());
    EXPECT_TRUE(world.log().Lines().empty());
}

TEST(MyAnalytics, WhileTheAppEventsServiceCoversTheGameGameTimeStandsStill) {
    Journal journal;
    TestWorld world([&](Scene& s) {
        AddAnalytics(s);
        s.CreateGameObject("Waiter").AddComponent<Waiter>(journal);
    });
    // False means the game is hidden, true that it is visible again.
    world.appEvents().Cover(false);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    const double frozenAt = engine::Time::time();
    // Five times as long as the waiter needs, yet it must not finish, because its wait counts game
    // time.
    world.Seconds(10);
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_EQ(engine::Time::time(), frozenAt);
    EXPECT_EQ(engine::Time::deltaTime(), 0);

    world.appEvents().Cover(true);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The frozen ten seconds count for nothing: after 1.5 s of running time the two-second wait is
    // still open, and after 2.25 s it is over.
    world.Seconds(1.5);
    EXPECT_TRUE(journal.entries.empty());
    world.Seconds(0.75);
    EXPECT_EQ(journal.entries, (Entries{"waited"}));
}

// The service outlives the component and still holds its callbacks. A late start-up answer must
// not activate the app, and a late cover must not freeze the game, since no component would be
// left to release it.
TEST(MyAnalytics, CallbacksArrivingAfterTheComponentIsGoneDoNothing) {
    TestWorld::Process process;
    process.appEvents->autoComplete = false;
    MyAnalytics* analytics = nullptr;
    TestWorld world([&](Scene& s) { analytics = &AddAnalytics(s); }, process);
    world.app().Destroy(analytics->gameObject());
    // Lets a frame pass, so the callbacks below meet a component that is already gone.
    world.Frame();
    world.appEvents().CompleteInit();
    world.appEvents().Cover(false);
    EXPECT_EQ(world.appEvents().log, (Entries{"initialize"}));
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST(MyAnalytics, WithoutServicesNothingIsSentAndNothingFails) {
    TestWorld::Process process;
    process.analytics = nullptr;
    process.appEvents = nullptr;
    MyAnalytics* analytics = nullptr;
    TestWorld world([&](Scene& s) { analytics = &AddAnalytics(s); }, process);
    analytics->EquipmentBuy(1, 1, 1);
    analytics->FuelUpgrade();
    analytics->SimpleEvent("SimpleFinger_TutorialCompleted");
    // A frame runs as well, so an error raised there would also show in the log.
    world.Frame();
    EXPECT_TRUE(world.log().Lines().empty());
}

// The missing service does not hold back the progression that is sent before it.
TEST(MyAnalytics, OnlyTheAppEventsServiceMissingStillSendsAnalytics) {
    TestWorld::Process process;
    process.appEvents = nullptr;
    MyAnalytics* analytics = nullptr;
    TestWorld world([&](Scene& s) { analytics = &AddAnalytics(s); }, process);
    analytics->EquipmentBuy(3, 2, 1);
    EXPECT_EQ(world.analytics().log,
              (Entries{"init", "progression Complete Mine3 Equipment2 Level1"}));
}
