/*
 * Checks that PhaseList calls its systems in order of priority and that the Registration returned
 * by Add controls how long a system stays. The systems write to a Journal, whose entries show what
 * ran and in which order. The harder cases change the list from inside a running system, or leave
 * the run through an exception, and then run it again to see what remains.
 */
#include "engine/app/PhaseList.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/Recorder.h"

using engine::PhaseList;
using testing_support::Journal;
using Entries = std::vector<std::string>;

TEST(PhaseList, SystemsRunInAscendingPriorityAndEqualPrioritiesInTheOrderAdded) {
    Journal j;
    PhaseList list;
    // The registrations are kept in variables, since a discarded one would take its system out
    // again at once.
    auto w1 = list.Add(engine::phase::kWorld, [&] { j.Add("world 1"); });
    auto ui1 = list.Add(engine::phase::kInterface, [&] { j.Add("interface 1"); });
    auto o = list.Add(engine::phase::kOverlay, [&] { j.Add("overlay"); });
    auto w2 = list.Add(engine::phase::kWorld, [&] { j.Add("world 2"); });
    auto ui2 = list.Add(engine::phase::kInterface, [&] { j.Add("interface 2"); });
    auto early = list.Add(-5, [&] { j.Add("early"); });
    EXPECT_EQ(list.Count(), 6u);
    list.Run();
    EXPECT_EQ(j.entries,
              (Entries{"early", "interface 1", "interface 2", "world 1", "world 2", "overlay"}));
}

TEST(PhaseList, ARegistrationRemovesItsSystemOnceWhenResetDestroyedOrOverwritten) {
    Journal j;
    PhaseList list;
    auto a = list.Add(0, [&] { j.Add("a"); });
    PhaseList::Registration moved = std::move(a);
    a.Reset();  // moved from: removes nothing
    {
        auto b = list.Add(1, [&] { j.Add("b"); });
        EXPECT_EQ(list.Count(), 2u);
    }
    auto c = list.Add(2, [&] { j.Add("c"); });
    // The new system is added before the assignment drops the old one, so for a moment the list
    // holds both.
    c = list.Add(3, [&] { j.Add("d"); });  // the old one goes
    list.Run();
    EXPECT_EQ(j.entries, (Entries{"a", "d"}));
    moved.Reset();
    moved.Reset();
    // The second Reset finds nothing to remove. The one system left is "d", which c still holds.
    EXPECT_EQ(list.Count(), 1u);
}

TEST(PhaseList, ARegistrationThatOutlivesItsListRemovesNothing) {
    PhaseList::Registration kept;
    {
        PhaseList list;
        kept = list.Add(0, [] {});
    }
    kept.Reset();  // under AddressSanitizer: nothing freed is touched
    SUCCEED();
}

TEST(PhaseList, SystemsAddedDuringARunWaitAndSystemsRemovedDuringItAreNotCalledAgain) {
    Journal j;
    PhaseList list;
    // Declared ahead of the systems because the lambdas refer to them, and after the list so that
    // they are destroyed before it.
    PhaseList::Registration late, selfRemoving, doomed;
    bool firstRun = true;
    auto first = list.Add(0, [&] {
        j.Add("first");
        if (!firstRun) return;
        firstRun = false;
        late = list.Add(-1, [&] { j.Add("late"); });  // would sort before this one
        doomed.Reset();                               // has not run yet this time
    });
    selfRemoving = list.Add(50, [&] {
        j.Add("self-removing");
        // The system removes itself while it is being called, so the list must cope with losing an
        // entry in the middle of a run.
        selfRemoving.Reset();
    });
    doomed = list.Add(100, [&] { j.Add("doomed"); });
    list.Run();
    EXPECT_EQ(j.entries, (Entries{"first", "self-removing"}));
    // Left are "first" and "late". The latter has priority -1 and so comes before "first" in the
    // next run.
    EXPECT_EQ(list.Count(), 2u);
    j.Clear();
    list.Run();
    EXPECT_EQ(j.entries, (Entries{"late", "first"}));
}

TEST(PhaseList, AnExceptionEscapingASystemLeavesTheListWhole) {
    Journal j;
    PhaseList list;
    PhaseList::Registration added;
    auto thrower = list.Add(0, [&] {
        // The addition is made in the run that fails, so it is still waiting when the exception
        // leaves Run. It must nevertheless take part in the next one.
        added = list.Add(1, [&] { j.Add("added"); });
        throw std::runtime_error("system failed");
    });
    EXPECT_THROW(list.Run(), std::runtime_error);
    thrower.Reset();
    list.Run();
    EXPECT_EQ(j.entries, (Entries{"added"}));
}
