/*
 * Checks Animator by running small clips on one object in a test scene. A test queues a trigger by
 * name, steps the world frame by frame, and reads back the object's transform, the clip name or
 * the colours passed to the callback. A trigger takes effect in the next update, which shows the
 * clip at time 0, so frame counts here are one more than the clip time they reach. Poses are
 * worked out from the resting transform: scale keys multiply it and position keys add to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/Time.h"
#include "tests/support/TestWorld.h"

using engine::AnimationClip;
using engine::Animator;
using engine::Color;
using engine::Scene;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// A pop: up to 1.2 times the size in 0.125 s, back by 0.25 s.
std::shared_ptr<const AnimationClip> Pop() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Pop";
    clip->scaleFactor = {{0, {1, 1, 1}}, {0.125, {1.2f, 1.2f, 1.2f}}, {0.25, {1, 1, 1}}};
    return clip;
}

// A hop: half a unit up and down again in 0.5 s, and a flash from white to red.
std::shared_ptr<const AnimationClip> Hop() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Hop";
    clip->positionOffset = {{0, {0, 0, 0}}, {0.25, {0, 0.5f, 0}}, {0.5, {0, 0, 0}}};
    clip->color = {{0, Color::White()}, {0.5, Color::Red()}};
    return clip;
}

// The scene is filled while TestWorld is being constructed, so animator is set once the
// constructor ends. The colour callback captures this, so the struct must stay where it was made.
// The world is declared last and therefore destroyed first, while the vector the callback writes
// to still exists.
struct AnimatedWorld {
    Animator* animator = nullptr;
    std::vector<Color> colours;
    std::unique_ptr<TestWorld> world;

    AnimatedWorld() {
        world = std::make_unique<TestWorld>([&](Scene& s) {
            auto& object = s.CreateGameObject("Camp");
            // A resting place and scale other than 0 and 1 tell relative keys from absolute ones:
            // a factor of 1.2 must give 2.4 here, not 1.2.
            object.transform().SetLocalPosition({4, 0, 2});
            object.transform().SetLocalScale({2, 2, 2});
            animator = &object.AddComponent<Animator>();
            animator->AddTrigger("Bought", Pop());
            animator->AddTrigger("Tapped", Hop());
            animator->colorTarget = [this](Color c) { colours.push_back(c); };
        });
    }
    engine::Transform& transform() { return animator->transform(); }
};

// A power of two, so frame times add up without rounding and 8 frames are exactly 0.125 s, right
// on a key of the pop.
constexpr double kFrame = 1.0 / 64;

}  // namespace

TEST(Animator, ATriggerPlaysItsClipFromTheNextUpdateAndEndsOnTheLastPose) {
    AnimatedWorld w;
    w.animator->SetTrigger("Bought");
    EXPECT_EQ(w.transform().localScale(), (Vector3{2, 2, 2}));  // nothing before the update
    w.world->Frame(kFrame);
    EXPECT_TRUE(w.animator->IsPlaying());
    EXPECT_EQ(w.animator->CurrentClipName(), "Pop");
    w.world->Frames(8, kFrame);  // 0.125 s in: the top of the pop, on the resting scale
    EXPECT_TRUE(ApproximatelyEqual(w.transform().localScale(), {2.4f, 2.4f, 2.4f}));
    w.world->Frames(8, kFrame);
    EXPECT_FALSE(w.animator->IsPlaying());
    EXPECT_TRUE(ApproximatelyEqual(w.transform().localScale(), {2, 2, 2}));
    EXPECT_EQ(w.transform().localPosition(), (Vector3{4, 0, 2}));  // no position keys: untouched
}

TEST(Animator, PositionKeysAreOffsetsFromTheRestingPlaceAndColourGoesToItsTarget) {
    AnimatedWorld w;
    w.animator->SetTrigger("Tapped");
    // One frame starts the clip at time 0 and 16 more bring it to 16/64 = 0.25 s, the top of the
    // hop. The colour is then halfway from white to red, so green has dropped from 1 to 0.5.
    w.world->Frames(17, kFrame);  // 0.25 s into the clip
    EXPECT_TRUE(ApproximatelyEqual(w.transform().localPosition(), {4, 0.5f, 2}));
    ASSERT_FALSE(w.colours.empty());
    EXPECT_EQ(w.colours.front(), Color::White());
    EXPECT_FLOAT_EQ(w.colours.back().g, 0.5f);
    w.world->Frames(20, kFrame);
    EXPECT_TRUE(ApproximatelyEqual(w.transform().localPosition(), {4, 0, 2}));
    EXPECT_EQ(w.colours.back(), Color::Red());
}

TEST(Animator, ATriggerDuringAClipRestartsFromTheSameRestSoTheObjectNeverCreeps) {
    AnimatedWorld w;
    for (int i = 0; i < 5; ++i) {
        w.animator->SetTrigger("Bought");
        // The first of the six frames starts the pop and five more reach 5/64 s, a factor of
        // 1.125. If a restart took the current scale of 2.25 as the new rest, the growth would
        // compound and the fifth pop would settle near 3.2 instead of 2.
        w.world->Frames(6, kFrame);  // cut each pop short near its top
    }
    w.world->Seconds(1);
    EXPECT_TRUE(ApproximatelyEqual(w.transform().localScale(), {2, 2, 2}));
}

TEST(Animator, OfSeveralTriggersBeforeAnUpdateTheLastWinsAndAResetTakesOneBack) {
    AnimatedWorld w;
    w.animator->SetTrigger("Bought");
    w.animator->SetTrigger("Tapped");
    w.world->Frame(kFrame);
    EXPECT_EQ(w.animator->CurrentClipName(), "Hop");
    // Long enough for the 0.5 s hop to end, so the last check sees the effect of the reset and not
    // a clip still running.
    w.world->Seconds(1);
    w.animator->SetTrigger("Tapped");
    w.animator->ResetTrigger("Tapped");
    w.world->Frame(kFrame);
    EXPECT_FALSE(w.animator->IsPlaying());
}

TEST(Animator, AnUnknownTriggerWarnsAndChangesNothing) {
    AnimatedWorld w;
    w.animator->SetTrigger("Dance");
    w.world->Frame(kFrame);
    EXPECT_FALSE(w.animator->IsPlaying());
    EXPECT_TRUE(w.world->log().Contains(engine::LogLevel::Warning,
                                        "Animator on 'Camp': no trigger 'Dance'"));
}

TEST(Animator, DisablingMidClipPutsTheObjectBackAtRest) {
    AnimatedWorld w;
    w.animator->SetTrigger("Bought");
    w.world->Frames(5, kFrame);
    w.animator->gameObject().SetActive(false);
    // No frame runs in between, so the rest pose has to be restored by the deactivation itself.
    EXPECT_EQ(w.transform().localScale(), (Vector3{2, 2, 2}));
    w.animator->gameObject().SetActive(true);
    // A pop that merely resumed would be at 9/64 s here, short of its 0.25 s end, and would still
    // count as playing.
    w.world->Frames(5, kFrame);
    EXPECT_FALSE(w.animator->IsPlaying());
}

TEST(Animator, ClipsRunOnGameTimeAndALoopingClipGoesOnUntilAnotherIsTriggered) {
    AnimatedWorld w;
    // Hop returns a clip that is const, so a copy is made to change its name and loop flag.
    auto bob = std::make_shared<AnimationClip>(*Hop());
    bob->name = "Bob";
    bob->loop = true;
    w.animator->AddTrigger("Idle", bob);
    w.animator->SetTrigger("Idle");
    w.world->Frame(kFrame);
    engine::Time::SetTimeScale(0);
    const Vector3 held = w.transform().localPosition();
    w.world->Seconds(2);
    EXPECT_EQ(w.transform().localPosition(), held);
    engine::Time::SetTimeScale(1);
    // 3.125 s is six loops of 0.5 s and 0.125 s more, halfway up the rise to 0.5. The hop climbs 2
    // units per second there, so the tolerance of 0.05 allows for 0.025 s of difference in frame
    // timing.
    w.world->Seconds(3.125);  // several loops later, a quarter into one
    EXPECT_TRUE(w.animator->IsPlaying());
    EXPECT_NEAR(w.transform().localPosition().y, 0.25f, 0.05f);
    w.animator->SetTrigger("Bought");
    w.world->Seconds(1);
    EXPECT_FALSE(w.animator->IsPlaying());
}
