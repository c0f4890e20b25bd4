/*
 * Checks that a Subscription owns one entry of a SubscriberList and takes it out when it ends,
 * whether by destruction, Reset or being assigned over. Listeners write to a Journal, and the
 * tests read the order of calls from it and the number of entries from Count. Optionals are used
 * where a test has to end a subscription at a chosen moment. Further cases cover entries that are
 * already gone, ending one during an announcement, and a list that is destroyed first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/signal/SubscriberList.h"
#include "engine/signal/Subscription.h"
#include "tests/support/Recorder.h"

using testing_support::Journal;
using Entries = std::vector<std::string>;
using List = engine::SubscriberList<int>;

namespace {

struct Listener {
    Journal* journal;
    std::string tag;
    void OnValue(int v) { journal->Add(tag + std::to_string(v)); }
};

// Ends another subscription from inside an announcement, as a subscriber that destroys
// another would.
struct Ender {
    // The victim is reached through a pointer to the optional, so it can be filled in after the
    // Ender has been subscribed.
    Journal* journal;
    std::optional<engine::Subscription>* victim;
    void OnValue(int v) {
        journal->Add("ender" + std::to_string(v));
        victim->reset();
    }
};

}  // namespace

TEST(Subscription, TakesItsEntryOutWhenDestroyedAndMovingHandsItOver) {
    Journal j;
    Listener a{&j, "a"}, b{&j, "b"};
    List list;
    list.Add<&Listener::OnValue>(&b);  // by hand: stays
    {
        engine::Subscription first = list.Subscribe<&Listener::OnValue>(&a);
        engine::Subscription moved = std::move(first);
        first = engine::Subscription();  // the moved-from one owns nothing
        EXPECT_EQ(list.Count(), 2u);
        list.Invoke(1);
        engine::Subscription other = list.Subscribe<&Listener::OnValue>(&a);
        // Before this the list holds b, the entry owned by moved and the one owned by other, three
        // in all; ending the latter leaves two.
        other = std::move(moved);  // assigning over a live one ends it
        EXPECT_EQ(list.Count(), 2u);
    }
    list.Invoke(2);
    // At the end of the block other takes the last entry of a with it, so the second announcement
    // reaches only b, which was added by hand.
    EXPECT_EQ(j.entries, (Entries{"b1", "a1", "b2"}));
}

TEST(Subscription, TwoOfOneCallbackEachTakeOutOneEntryTheLastOneFirstAsRemoveDoes) {
    Journal j;
    Listener a{&j, "a"}, b{&j, "b"};
    List list;
    std::optional<engine::Subscription> early = list.Subscribe<&Listener::OnValue>(&a);
    list.Add<&Listener::OnValue>(&b);
    std::optional<engine::Subscription> late = list.Subscribe<&Listener::OnValue>(&a);
    // The list is a, b, a. Although early was made first, ending it takes out the last a, so the
    // order left is a, b rather than b, a.
    early.reset();
    list.Invoke(1);
    EXPECT_EQ(j.entries, (Entries{"a1", "b1"}));
    late.reset();
    j.Clear();
    list.Invoke(2);
    EXPECT_EQ(j.entries, (Entries{"b2"}));
}

TEST(Subscription, AnEntryRemovedByHandOrClearedIsNotTakenOutAgain) {
    Journal j;
    Listener a{&j, "a"};
    List list;
    list.Add<&Listener::OnValue>(&a);  // by hand, before the subscription
    std::optional<engine::Subscription> owned = list.Subscribe<&Listener::OnValue>(&a);
    EXPECT_TRUE(list.Remove<&Listener::OnValue>(&a));  // the last one: the subscription's
    // The subscription's own entry is already gone; ending it must not fall back on the equal
    // entry added by hand.
    owned.reset();
    EXPECT_EQ(list.Count(), 1u);  // the one added by hand stays

    owned = list.Subscribe<&Listener::OnValue>(&a);
    list.Clear();
    list.Add<&Listener::OnValue>(&a);
    // The entry now in the list equals the one this subscription had before Clear, but was added
    // afterwards, so it has to stay.
    owned.reset();
    EXPECT_EQ(list.Count(), 1u);
}

TEST(Subscription, EndingOneDuringAnAnnouncementStopsOnlyThatOneFromBeingReached) {
    Journal j;
    Listener a{&j, "a"}, b{&j, "b"}, c{&j, "c"};
    std::optional<engine::Subscription> victim;
    Ender ender{&j, &victim};
    List list;
    engine::Subscription first = list.Subscribe<&Listener::OnValue>(&a);
    engine::Subscription second = list.Subscribe<&Ender::OnValue>(&ender);
    // Subscribed after ender, so the announcement has not reached b yet when ender ends it. Unlike
    // an entry taken out with Remove, which the running announcement still calls, this one must be
    // skipped.
    victim = list.Subscribe<&Listener::OnValue>(&b);
    engine::Subscription last = list.Subscribe<&Listener::OnValue>(&c);
    list.Invoke(1);
    EXPECT_EQ(j.entries, (Entries{"a1", "ender1", "c1"}));
    // a, ender and c are left.
    EXPECT_EQ(list.Count(), 3u);
}

TEST(Subscription, OutlivingItsListIsHarmless) {
    Journal j;
    Listener a{&j, "a"};
    engine::Subscription owned;
    {
        List list;
        // The list is freed at the end of this block while the subscription still stands.
        owned = list.Subscribe<&Listener::OnValue>(&a);
    }
    owned.Reset();
    // The second Reset finds nothing left to end and must do nothing.
    owned.Reset();
    SUCCEED();  // under AddressSanitizer: nothing read after the list was freed
}

TEST(SubscriptionDeathTest, ADelegateWithoutATargetAborts) {
#if GTEST_HAS_DEATH_TEST
    List list;
    // EXPECT_DEATH runs its statement in a child process, so the abort does not end the test and
    // the list here stays empty for the next lines.
    EXPECT_DEATH(list.Add(engine::Delegate<int>()), "without a target");
    EXPECT_DEATH((void)list.Subscribe(engine::Delegate<int>()), "without a target");
    EXPECT_DEATH(list.Add<&Listener::OnValue>(static_cast<Listener*>(nullptr)), "without a target");
#else
    GTEST_SKIP() << "no death tests here (the wasm build cannot start a child process)";
#endif
}
