/*
 * Checks the haptics service from the outside: what a recording vibrator received, what the on/off
 * choice in the store became, and which events fired. Each test builds a world, calls single taps
 * or repeats on the component, then steps game time, because a repeat taps only after its first
 * pause. The choice in the store decides whether a tap is felt, so several tests change it between
 * calls. The scheduler's count of running routines shows whether a repeat is still waiting, even
 * when it makes no vibration.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/services/VibratorService.h"
#include "game/services/Haptic.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestWorld.h"

using engine::Scene;
using game::Haptic;
using testing_support::Journal;
using testing_support::TestWorld;
using Lengths = std::vector<std::int64_t>;

namespace {

// A haptics service whose editor events write to a journal, on a world whose store may
// already hold a choice.
struct HapticWorld {
    // Declared before world and so destroyed after it: the listeners capture this struct and write
    // here, so the journal has to outlive the component that holds them. For the same reason a
    // HapticWorld must not be moved once built.
    Journal journal;
    Haptic* haptic = nullptr;
    std::unique_ptr<TestWorld> world;

    // A null choice leaves the key unwritten, which is a different starting point from any stored
    // text.
    explicit HapticWorld(const char* stored = nullptr, float defaultPause = 0.25f) {
        TestWorld::Process process;
        // Written before the world exists, because the service reads the choice and fires its
        // first event while the world is being built.
        if (stored) process.store->SetString(Haptic::kSaveKey, stored);
        world = std::make_unique<TestWorld>(
            [&](Scene& s) {
                haptic = &s.CreateGameObject("Haptic").AddComponent<Haptic>();
                haptic->defaultRepeatTapticTime = defaultPause;
                // Attached inside the builder; added after construction, the listeners would miss
                // that first event.
                haptic->onHapticActivated.AddListener([this] { journal.Add("activated"); });
                haptic->onHapticDeactivated.AddListener([this] { journal.Add("deactivated"); });
            },
            process);
    }
    engine::RecordingVibrator& vibrator() { return world->vibrator(); }
    Lengths lengths() { return vibrator().Lengths(); }
    // The fallback text tells a key that was never written from one that holds a value.
    std::string stored() { return world->store().GetString(Haptic::kSaveKey, "<missing>"); }
};

}  // namespace

TEST(Haptic, WithNoStoredChoiceHapticsAreOnAndALightTapIsThreeMillisecondsAtTheDefaultStrength) {
    HapticWorld h;
    EXPECT_EQ(h.journal.entries, (std::vector<std::string>{"activated"}));
    h.haptic->SingleLightTaptic();
    ASSERT_EQ(h.vibrator().vibrations.size(), 1u);
    const auto& v = h.vibrator().vibrations[0];
    EXPECT_EQ(v.milliseconds, 3);
    EXPECT_EQ(v.amplitude, engine::VibratorService::kDefaultAmplitude);
    EXPECT_FALSE(v.cancel);
    EXPECT_EQ(h.stored(), "<missing>");  // reading the choice writes nothing
}

TEST(Haptic, EachSingleTapHasItsOwnLength) {
    HapticWorld h;
    h.haptic->SingleLightTaptic();
    h.haptic->SingleMediumTaptic();
    h.haptic->SingleHeavyTaptic();
    EXPECT_EQ(h.lengths(), (Lengths{3, 6, 15}));
}

// The comparison is exact: another letter case or one trailing space already means off.
TEST(Haptic, OnlyTheExactStoredTrueCountsAsOn) {
    const struct {
        const char* stored;
        bool on;
    } cases[] = {{"True", true},  {"False", false}, {"true", false},
                 {"TRUE", false}, {"", false},      {"True ", false}};
    for (const auto& c : cases) {
        HapticWorld h(c.stored);
        EXPECT_EQ(h.journal.entries, (std::vector<std::string>{c.on ? "activated" : "deactivated"}))
            << "'" << c.stored << "'";
        h.haptic->SingleMediumTaptic();
        h.haptic->RepeatMediumTaptic(2, 0.1f);
        h.world->Seconds(1);
        // Three is the single tap plus the two repeated ones. With pauses of 0.1 s both repeats
        // fall well inside the second that was stepped.
        EXPECT_EQ(h.lengths().size(), c.on ? 3u : 0u) << "'" << c.stored << "'";
    }
}

TEST(Haptic, SwitchingTurnsOffThenOnStoresTheChoiceAndFiresTheMatchingEvent) {
    HapticWorld h;
    // Drops the "activated" from start-up, so the journal holds only what the switches cause.
    h.journal.Clear();
    // A missing key counts as on, so the first switch writes "False".
    h.haptic->SwitchHaptic();
    EXPECT_EQ(h.stored(), "False");
    h.haptic->SingleLightTaptic();
    h.haptic->RepeatHeavyTaptic(3, 0.1f);
    h.world->Seconds(1);
    EXPECT_TRUE(h.lengths().empty());

    h.haptic->SwitchHaptic();
    EXPECT_EQ(h.stored(), "True");
    h.haptic->SingleLightTaptic();
    EXPECT_EQ(h.lengths(), (Lengths{3}));
    EXPECT_EQ(h.journal.entries, (std::vector<std::string>{"deactivated", "activated"}));
}

// "garbage" is not "True", so the service starts as off, and the switch goes from off to on. The
// damaged text is replaced by a valid one.
TEST(Haptic, ADamagedChoiceCountsAsOffAndTheNextSwitchTurnsHapticsOn) {
    HapticWorld h("garbage");
    h.haptic->SwitchHaptic();
    EXPECT_EQ(h.stored(), "True");
    EXPECT_EQ(h.journal.entries, (std::vector<std::string>{"deactivated", "activated"}));
}

TEST(Haptic, TheChoiceIsReadAgainAtEveryTapSoAChangeInTheStoreCountsAtOnce) {
    HapticWorld h;
    h.world->store().SetString(Haptic::kSaveKey, "False");
    h.haptic->SingleLightTaptic();
    h.world->store().SetString(Haptic::kSaveKey, "True");
    h.haptic->SingleHeavyTaptic();
    // Only the heavy tap is there: the light one came while the store said "False". No switch was
    // called, so the service can't be keeping a copy of the choice.
    EXPECT_EQ(h.lengths(), (Lengths{15}));
}

TEST(Haptic, ARepeatTapsOnePauseAfterTheCallAndThenOnePauseApart) {
    constexpr float pause = 0.5f;
    HapticWorld h;
    const std::int64_t called = h.world->clock().NowTicks();
    h.haptic->RepeatMediumTaptic(3, pause);
    EXPECT_TRUE(h.lengths().empty());  // nothing at once
    h.world->Seconds(2);
    ASSERT_EQ(h.lengths(), (Lengths{6, 6, 6}));
    for (std::size_t i = 0; i < 3; ++i) {
        // Measured from the call, not from the previous tap. For a pause of 0.5 s the first tap
        // must fall between 0.5 and 0.5625 s and the third between 1.5 and 1.5625 s, so lateness
        // may not add up from tap to tap. The 1e-9 absorbs floating-point rounding.
        const double at = static_cast<double>(h.vibrator().vibrations[i].ticks - called) /
                          engine::Clock::kTicksPerSecond;
        // A wait ends on the first frame past it: within one frame of 1/16 s.
        EXPECT_GE(at, pause * (i + 1) - 1e-9) << i;
        EXPECT_LE(at, pause * (i + 1) + 1.0 / 16 + 1e-9) << i;
    }
}

TEST(Haptic, TheOneArgumentRepeatsPauseForTheAuthoredDefault) {
    HapticWorld h(nullptr, 1.0f);
    h.haptic->RepeatLightTaptic(2);
    h.haptic->RepeatHeavyTaptic(1);
    h.world->Seconds(0.75);
    EXPECT_TRUE(h.lengths().empty());
    h.world->Seconds(0.5);
    EXPECT_EQ(h.lengths(), (Lengths{3, 15}));  // the first of each repeat, in start order
    h.world->Seconds(1);
    EXPECT_EQ(h.lengths(), (Lengths{3, 15, 3}));
}

TEST(Haptic, ZeroOrFewerTimesGiveNoTap) {
    for (int times : {0, -1, -100}) {
        HapticWorld h;
        h.haptic->RepeatHeavyTaptic(times);
        h.haptic->RepeatLightTaptic(times, 0);
        h.world->Seconds(2);
        EXPECT_TRUE(h.lengths().empty()) << times;
        // No routine may be left waiting either; a silent one would not show in the lengths.
        EXPECT_EQ(h.world->app().scheduler().RunningCount(), 0u) << times;
    }
}

// The four taps are due at 0.5, 1, 1.5 and 2 s. The switch comes at 0.75 s, after the first. At
// 1.5 s the routine still runs because the fourth is to come, and by 3 s it has ended.
TEST(Haptic, SwitchingOffDuringARepeatMutesTheRestWhileItWaitsOutItsPauses) {
    HapticWorld h;
    h.haptic->RepeatMediumTaptic(4, 0.5f);
    h.world->Seconds(0.75);
    EXPECT_EQ(h.lengths(), (Lengths{6}));
    h.haptic->SwitchHaptic();
    h.world->Seconds(0.75);
    EXPECT_EQ(h.world->app().scheduler().RunningCount(), 1u);  // still counting its taps
    h.world->Seconds(1.5);
    EXPECT_EQ(h.lengths(), (Lengths{6}));
    EXPECT_EQ(h.world->app().scheduler().RunningCount(), 0u);
}

// The choice is checked when the repeat is asked for as well as at each tap, so a refused repeat
// leaves no routine that a later switch could make audible.
TEST(Haptic, ARepeatAskedForWhileOffStartsNothingEvenWhenSwitchedOnRightAfter) {
    HapticWorld h("False");
    h.haptic->RepeatMediumTaptic(3, 0.1f);
    EXPECT_EQ(h.world->app().scheduler().RunningCount(), 0u);
    h.haptic->SwitchHaptic();
    h.world->Seconds(1);
    EXPECT_TRUE(h.lengths().empty());
}

TEST(Haptic, RepeatsOverlapAndEndWhenTheServiceObjectIsDeactivated) {
    HapticWorld h;
    h.haptic->RepeatLightTaptic(3, 0.5f);
    h.haptic->RepeatHeavyTaptic(3, 0.5f);
    // Nine frames of 1/16 s, one more than the pause, so both first taps are out and the second
    // ones are still waiting.
    h.world->Seconds(0.5625);
    EXPECT_EQ(h.lengths(), (Lengths{3, 15}));
    h.haptic->gameObject().SetActive(false);
    h.world->Seconds(2);
    EXPECT_EQ(h.lengths(), (Lengths{3, 15}));
}

TEST(Haptic, TheSharedInstanceIsTheLastMadeAndNoneWithoutOne) {
    {
        TestWorld empty([](Scene&) {});
        EXPECT_EQ(Haptic::GetSingleton(), nullptr);
    }
    Haptic* first = nullptr;
    Haptic* second = nullptr;
    TestWorld world([&](Scene& s) {
        first = &s.CreateGameObject("A").AddComponent<Haptic>();
        second = &s.CreateGameObject("B").AddComponent<Haptic>();
    });
    EXPECT_EQ(Haptic::GetSingleton(), second);
    // The older instance is still in the scene but does not take over: the shared instance becomes
    // null, not first.
    world.app().Destroy(second->gameObject());
    EXPECT_EQ(Haptic::GetSingleton(), nullptr);  // gone reads as none, never dangles
    EXPECT_NE(first, nullptr);
}

TEST(Haptic, AVibratorThatFailsOrIsMissingCostsTheTapAndNothingElse) {
    {
        HapticWorld h;
        h.vibrator().failCalls = true;
        h.haptic->SingleHeavyTaptic();
        h.haptic->RepeatLightTaptic(2, 0.1f);
        h.world->Seconds(1);
        EXPECT_TRUE(h.world->log().Lines().empty());  // caught: no engine error either
        h.vibrator().failCalls = false;
        h.haptic->SingleMediumTaptic();
        // The failed taps left no length behind, and the service taps again as soon as the
        // vibrator works.
        EXPECT_EQ(h.lengths(), (Lengths{6}));
    }
    TestWorld::Process process;
    // HapticWorld takes no process, so the world without a vibrator is built by hand.
    process.vibrator = nullptr;
    Haptic* haptic = nullptr;
    TestWorld world([&](Scene& s) { haptic = &s.CreateGameObject("H").AddComponent<Haptic>(); },
                    process);
    haptic->SingleHeavyTaptic();
    haptic->RepeatMediumTaptic(2, 0.1f);
    world.Seconds(1);
    EXPECT_TRUE(world.log().Lines().empty());
}
