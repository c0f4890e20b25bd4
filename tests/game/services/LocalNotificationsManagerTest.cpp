/*
 * Checks two separate jobs of the notifications manager: asking the scene to show a first-time
 * notice until the player has answered, and replacing the pending reminder with a new one. The
 * answer lives in the store, so it outlasts the world that wrote it. A send first cancels what is
 * pending, then works out the fire time from the clock and the wait, and throws if that lies past
 * the last date the engine can hold. The fake service records channels, cancels and pending
 * reminders for the tests to read.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "engine/platform/services/LocalNotificationService.h"
#include "game/services/LocalNotificationsManager.h"
#include "tests/support/TestWorld.h"

using engine::Scene;
using game::LocalNotificationsManager;
using testing_support::TestWorld;

namespace {

constexpr std::int64_t kTicksPerSecond = engine::Clock::kTicksPerSecond;

// Counts how often the scene is asked to show the first-time notice.
struct NoticeWatch {
    int shown = 0;
    LocalNotificationsManager* manager = nullptr;
    // The returned builder captures this watch, so the watch has to be declared before the world
    // and stay in place. The listener is added while the scene is built, early enough to count the
    // notice shown at start.
    TestWorld::Builder Builder() {
        return [this](Scene& s) {
            manager =
                &s.CreateGameObject("Notifications").AddComponent<LocalNotificationsManager>();
            manager->onNotificationFirstTime.AddListener([this] { ++shown; });
        };
    }
};

void AddManager(Scene& s) {
    s.CreateGameObject("Notifications").AddComponent<LocalNotificationsManager>();
}

}  // namespace

TEST(LocalNotificationsManager, RegistersTheGameChannelOnTheFirstFrame) {
    // The first frame is held back to show that building the scene alone registers nothing. The
    // three frames that follow must still give one channel, so registration does not repeat.
    TestWorld world(AddManager, {}, /*runFirstFrame=*/false);
    EXPECT_TRUE(world.notifications().channels.empty());
    world.Frames(3);
    ASSERT_EQ(world.notifications().channels.size(), 1u);
    const engine::NotificationChannel& channel = world.notifications().channels[0];
    // Reminders carry this same id, so the two have to change together.
    EXPECT_EQ(channel.id, "channel_id");
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.description, "Generic notifications");
    EXPECT_EQ(channel.importance, 4);
    EXPECT_FALSE(channel.canBypassDnd);
    EXPECT_FALSE(channel.canShowBadge);
    EXPECT_FALSE(channel.enableLights);
    EXPECT_FALSE(channel.enableVibration);
    EXPECT_EQ(channel.lockScreenVisibility, 0);
}

TEST(LocalNotificationsManager,
     TheFirstTimeNoticeShowsAtStartAndEveryFocusChangeUntilAnsweredThenNeverAgain) {
    // Both worlds get this process. It reaches the store through a pointer, so the second world
    // finds what the first one wrote, as after a restart.
    const TestWorld::Process process;
    {
        NoticeWatch watch;
        TestWorld world(watch.Builder(), process);
        EXPECT_EQ(watch.shown, 1);
        world.app().SetFocus(false);
        world.app().SetFocus(true);
        // One at start, one for losing focus and one for gaining it: both directions ask again.
        EXPECT_EQ(watch.shown, 3);

        // This is the answer: it writes "False", and from then on focus changes stay silent.
        watch.manager->RegisterLocalNotificationFirstTime();
        EXPECT_EQ(world.store().GetString("LocalNotificationFirstTime"), "False");
        world.app().SetFocus(false);
        world.app().SetFocus(true);
        EXPECT_EQ(watch.shown, 3);
    }
    NoticeWatch afterRestart;
    TestWorld restarted(afterRestart.Builder(), process);
    restarted.app().SetFocus(false);
    restarted.app().SetFocus(true);
    EXPECT_EQ(afterRestart.shown, 0);
}

TEST(LocalNotificationsManager, OnlyTheExactTextFalseCountsAsAnswered) {
    const struct {
        const char* stored;  // nullptr: no key
        int shown;
    } cases[] = {{nullptr, 1}, {"", 1},       {"false", 1}, {"FALSE", 1},
                 {"True", 1},  {"False ", 1}, {"False", 0}};
    for (const auto& c : cases) {
        TestWorld::Process process;
        if (c.stored) process.store->SetString("LocalNotificationFirstTime", c.stored);
        // Taken after the stored text is set up, so that write is not counted against the manager.
        const int writesBefore = process.store->WriteCount();
        NoticeWatch watch;
        TestWorld world(watch.Builder(), process);
        EXPECT_EQ(watch.shown, c.shown) << (c.stored ? c.stored : "(none)");
        EXPECT_EQ(world.store().WriteCount(), writesBefore) << "asking must not answer";
    }
}

TEST(LocalNotificationsManager, EachSendCancelsEverythingSoOnlyTheLastReminderStaysPending) {
    NoticeWatch watch;
    TestWorld world(watch.Builder());
    // No frame runs between this reading and the sends, so the fire time can be compared exactly.
    const std::int64_t now = world.clock().NowTicks();
    watch.manager->SendLocalNotification("first", "one", 100);
    watch.manager->SendLocalNotification("❗⚠❗", "🚫⛽🚫", 250);
    // One cancel for each send, including the first, which had nothing to cancel.
    EXPECT_EQ(world.notifications().cancelCount, 2);
    ASSERT_EQ(world.notifications().pending.size(), 1u);
    const engine::LocalNotification& reminder = world.notifications().pending[0];
    EXPECT_EQ(reminder.title, "❗⚠❗");
    EXPECT_EQ(reminder.text, "🚫⛽🚫");
    EXPECT_EQ(reminder.channelId, "channel_id");
    EXPECT_EQ(reminder.fireTimeTicks, now + 250 * kTicksPerSecond);
}

// A negative wait is treated as zero. LLONG_MIN shows that this must happen before the wait is
// turned into ticks, since that product would not fit in 64 bits.
TEST(LocalNotificationsManager, TheReminderFiresTheWaitAfterNowAndANegativeWaitMeansNow) {
    const std::int64_t usualNow = 639'000'000'000'000'000;
    const struct {
        std::int64_t now, waitSeconds, expectedFire;
    } cases[] = {
        {usualNow, 0, usualNow},
        {usualNow, 1, usualNow + kTicksPerSecond},
        {usualNow, 86'400, usualNow + 86'400 * kTicksPerSecond},
        {usualNow, -5, usualNow},
        {usualNow, LLONG_MIN, usualNow},
        // The very last representable moment still works.
        {engine::kMaxDateTicks - 10 * kTicksPerSecond, 10, engine::kMaxDateTicks},
    };
    for (const auto& c : cases) {
        NoticeWatch watch;
        TestWorld world(watch.Builder());
        // Set once the world is built; the manager reads the clock at the send, so this is the
        // "now" it adds the wait to.
        world.clock().SetTicks(c.now);
        watch.manager->SendLocalNotification("t", "x", c.waitSeconds);
        ASSERT_EQ(world.notifications().pending.size(), 1u) << c.waitSeconds;
        EXPECT_EQ(world.notifications().pending[0].fireTimeTicks, c.expectedFire) << c.waitSeconds;
    }
}

TEST(LocalNotificationsManager, AFireTimePastTheLastDateThrowsAfterCancellingEverything) {
    const std::int64_t usualNow = 639'000'000'000'000'000;
    // The first case has ten seconds left and asks for eleven. In the second, the division drops
    // any part of a second, so adding one always passes the limit. The last two would overflow
    // before any comparison with the last date, so the check can't be made on the finished sum.
    const struct {
        std::int64_t now, waitSeconds;
    } cases[] = {
        {engine::kMaxDateTicks - 10 * kTicksPerSecond, 11},
        {usualNow, (engine::kMaxDateTicks - usualNow) / kTicksPerSecond + 1},
        {usualNow, LLONG_MAX / kTicksPerSecond + 1},  // the tick count itself would overflow
        {usualNow, LLONG_MAX},
    };
    for (const auto& c : cases) {
        NoticeWatch watch;
        TestWorld world(watch.Builder());
        world.clock().SetTicks(c.now);
        // Fits in every case, since at least ten seconds are left. It is there to be lost: the
        // list is empty after the throw only because the cancel came before the range check.
        watch.manager->SendLocalNotification("earlier", "reminder", 1);
        EXPECT_THROW(watch.manager->SendLocalNotification("t", "x", c.waitSeconds),
                     std::out_of_range)
            << c.waitSeconds;
        EXPECT_TRUE(world.notifications().pending.empty()) << c.waitSeconds;
        EXPECT_EQ(world.notifications().cancelCount, 2) << c.waitSeconds;
    }
}

TEST(LocalNotificationsManager,
     WithoutANotificationServiceTheNoticeStillWorksAndSendingDoesNothing) {
    TestWorld::Process process;
    process.notifications = nullptr;
    NoticeWatch watch;
    TestWorld world(watch.Builder(), process);
    EXPECT_EQ(watch.shown, 1);
    EXPECT_NO_THROW(watch.manager->SendLocalNotification("t", "x", 60));
    // The range check does not depend on the service: a wait that is too long throws even when
    // there is nobody to send to.
    EXPECT_THROW(watch.manager->SendLocalNotification("t", "x", LLONG_MAX), std::out_of_range);
    EXPECT_TRUE(world.log().Lines().empty());
}
