/*
 * Checks the order, removal and matching rules of SubscriberList, and that an EditorEvent calls
 * its listeners. Each Listener writes its tag and the announced value to a shared Journal, so the
 * journal's entries show who was called and in what order. Listeners are subscribed by object and
 * member function, and both must match for a removal.
 */
#include <gtest/gtest.h>

#include "engine/signal/EditorEvent.h"
#include "engine/signal/SubscriberList.h"
#include "tests/support/Recorder.h"

using testing_support::Journal;
using Entries = std::vector<std::string>;

namespace {

struct Listener {
    Journal* journal;
    std::string tag;
    engine::SubscriberList<int>* list = nullptr;
    void OnValue(int v) { journal->Add(tag + std::to_string(v)); }
    // Takes out two entries of this object while the list is still announcing; list must be set
    // before this is called.
    void RemoveSelf(int v) {
        journal->Add(tag + "-removes");
        list->Remove<&Listener::RemoveSelf>(this);
        list->Remove<&Listener::OnValue>(this);
    }
};

}  // namespace

TEST(SubscriberList, RunsInOrderOfAddingAndTwiceWhenAddedTwice) {
    Journal j;
    Listener a{&j, "a"}, b{&j, "b"};
    engine::SubscriberList<int> list;
    list.Add<&Listener::OnValue>(&a);
    list.Add<&Listener::OnValue>(&b);
    list.Add<&Listener::OnValue>(&a);
    list.Invoke(1);
    EXPECT_EQ(j.entries, (Entries{"a1", "b1", "a1"}));
}

TEST(SubscriberList, RemoveTakesOutOneMatchingEntryTheLastAdded) {
    Journal j;
    Listener a{&j, "a"}, b{&j, "b"};
    engine::SubscriberList<int> list;
    list.Add<&Listener::OnValue>(&a);
    list.Add<&Listener::OnValue>(&b);
    list.Add<&Listener::OnValue>(&a);
    // The list is a, b, a; dropping the last a leaves a, b, which the order of the entries below
    // proves.
    EXPECT_TRUE(list.Remove<&Listener::OnValue>(&a));
    list.Invoke(2);
    EXPECT_EQ(j.entries, (Entries{"a2", "b2"}));
    EXPECT_FALSE(list.Remove<&Listener::RemoveSelf>(&a));  // another member of the same object
    EXPECT_EQ(list.Count(), 2u);
}

TEST(SubscriberList, RemovalDuringAnAnnouncementDoesNotDisturbIt) {
    Journal j;
    engine::SubscriberList<int> list;
    Listener a{&j, "a", &list}, b{&j, "b"};
    list.Add<&Listener::RemoveSelf>(&a);
    list.Add<&Listener::OnValue>(&a);
    list.Add<&Listener::OnValue>(&b);
    list.Invoke(3);
    // The first callback removes both entries of a, yet a3 still appears because the running
    // announcement goes on with the entries it started with. Only the next one, with 4, sees the
    // shorter list.
    EXPECT_EQ(j.entries, (Entries{"a-removes", "a3", "b3"}));
    j.Clear();
    list.Invoke(4);
    EXPECT_EQ(j.entries, (Entries{"b4"}));
}

TEST(SubscriberList, EmptyListAndEventWithoutListenersDoNothing) {
    engine::SubscriberList<int> list;
    list.Invoke(5);
    EXPECT_FALSE(list.HasSubscribers());
    engine::EditorEvent<float> event;
    event.Invoke(1.5f);
    int calls = 0;
    event.AddListener([&](float v) { calls += v == 1.5f; });
    event.Invoke(1.5f);
    // The first Invoke came before the listener was added, so only the second one counts.
    EXPECT_EQ(calls, 1);
}

TEST(SubscriberList, LambdasSubscribeButEqualOnlyTheirOwnCopies) {
    engine::SubscriberList<> list;
    int calls = 0;
    auto callback = engine::Delegate<>::FromCallable([&] { ++calls; });
    list.Add(callback);
    // The same source text, but a separate lambda with its own type, so it does not equal
    // callback.
    list.Add(engine::Delegate<>::FromCallable([&] { ++calls; }));
    list.Invoke();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(list.Remove(callback));
    EXPECT_FALSE(list.Remove(engine::Delegate<>::FromCallable([&] { ++calls; })));
}
