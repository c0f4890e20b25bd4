/*
 * Tests the bar's two ways of moving its fill. In direct mode UpdateProgressData places the fill
 * at once and leaves the stored target alone; in eased mode it only sets the target, and each
 * frame moves smoothnessProgressNow towards it by speed x frame time of the remaining gap. The Bar
 * helper builds a bar with its fill in a world of its own, and the tests step that world with
 * chosen frame times so that every position can be worked out by hand.
 */
#include "game/ui/widgets/SimpleProgressBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

using engine::Vector2;
using game::SimpleProgressBar;
using testing_support::TestWorld;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A bar whose fill slides from (-300, 10) at empty to (100, 50) at full.
struct Bar {
    // The ends lie 400 apart in x and 40 in y, so swapped or mixed axes give a wrong position.
    static constexpr Vector2 kMin{-300, 10};
    static constexpr Vector2 kMax{100, 50};

    // The fields are set while the scene is being made, before its first frame, so the bar starts
    // up with them as authored values. That first frame has already run when the constructor
    // returns.
    explicit Bar(bool eased, float authoredProgress = 0, float speed = 1) {
        world = std::make_unique<TestWorld>([&](engine::Scene& s) {
            auto& object = s.CreateGameObject("FuelBar");
            object.AddComponent<engine::RectTransform>();
            auto& fillObject = s.CreateGameObject("Fill", &object);
            fill = &fillObject.AddComponent<engine::RectTransform>();
            fill->anchoredPosition = {7, 7};  // where the editor left it
            bar = &object.AddComponent<SimpleProgressBar>();
            bar->progressRect = fill;
            bar->minAnchPosition = kMin;
            bar->maxAnchPosition = kMax;
            bar->updateEveryFrame = eased;
            bar->progress = authoredProgress;
            bar->smoothnessSpeed = speed;
        });
    }
    // Where the fill stands at a progress, from the bar's own two ends.
    static Vector2 At(float p) { return kMin + (kMax - kMin) * p; }
    void ExpectAt(float p, float tolerance = 1e-3f) const {
        EXPECT_NEAR(fill->anchoredPosition.x, At(p).x, tolerance) << "progress " << p;
        EXPECT_NEAR(fill->anchoredPosition.y, At(p).y, tolerance) << "progress " << p;
    }

    std::unique_ptr<TestWorld> world;
    // Both belong to the world's scene. The fill must not be read any more once its object has
    // been destroyed.
    engine::RectTransform* fill = nullptr;
    SimpleProgressBar* bar = nullptr;
};

}  // namespace

TEST(SimpleProgressBar, DirectModePlacesTheFillAtOnceWithinEmptyAndFull) {
    struct Case {
        float given;
        float placedAt;
    };
    const Case cases[] = {
        {0.25f, 0.25f}, {0, 0},     {1, 1},    {1.5f, 1}, {-0.2f, 0},
        {kInf, 1},      {-kInf, 0}, {kNaN, 0},  // an empty tank's 0 / 0 shows an empty bar, not a
                                                // bar at no position
    };
    // No case gives 0.5, so the check on progress would notice a direct update that overwrites the
    // target.
    Bar b(false, 0.5f);
    for (const Case& c : cases) {
        b.bar->UpdateProgressData(c.given);
        b.ExpectAt(c.placedAt);
        EXPECT_EQ(b.bar->progress, 0.5f) << "direct mode leaves the target alone";
    }
    EXPECT_EQ(b.fill->anchoredPosition, Bar::At(0));
    // The target is still 0.5, so any easing in these frames would pull the fill away from the
    // empty end.
    b.world->Frames(10, 0.1);
    b.ExpectAt(0);  // and nothing moves it per frame
}

TEST(SimpleProgressBar, DirectModeLeavesTheFillWhereTheEditorPutItUntilAProgressArrives) {
    Bar b(false, 0.75f);
    b.world->Frames(5);
    // The authored 0.75 would put the fill at (0, 40); direct mode does not apply it by itself.
    EXPECT_EQ(b.fill->anchoredPosition, (Vector2{7, 7}));
}

TEST(SimpleProgressBar, EasedModeAtFiftyFramesASecondClosesTwoPercentOfTheGapEachFrame) {
    Bar b(true);
    b.ExpectAt(0);  // the first frame eased towards the authored target, 0
    b.bar->UpdateProgressData(1);
    EXPECT_EQ(b.bar->progress, 1);
    b.ExpectAt(0);  // the target moved, the fill waits for the next frame
    double expected = 0;
    for (int frame = 1; frame <= 20; ++frame) {
        b.world->Frame(0.02);
        // Each frame takes 2% of what is left, not of the whole: 0.02 after the first, 0.02 + 0.98
        // x 0.02 = 0.0396 after the second.
        expected += (1 - expected) * 0.02;
        EXPECT_NEAR(b.bar->smoothnessProgressNow, expected, 1e-5) << "frame " << frame;
        b.ExpectAt(static_cast<float>(expected));
    }
    // Checks the running sum against its closed form, about 0.332 after 20 frames.
    EXPECT_NEAR(expected, 1 - std::pow(0.98, 20), 1e-9);
}

TEST(SimpleProgressBar, EasedModeJumpsStraightToTheTargetWhenOneFrameCoversTheWholeGap) {
    struct Case {
        float speed;
        double frame;
    };
    // The step is limited to the whole gap. At speed 10 and a frame of 0.5 s the factor would be
    // 5, which would throw the bar to 3.5 instead of 0.7.
    for (const Case c : {Case{1, 1.0}, Case{4, 0.25}, Case{10, 0.5}, Case{64, TestWorld::kFrame}}) {
        Bar b(true, 0, c.speed);
        b.bar->UpdateProgressData(0.7f);
        b.world->Frame(c.frame);
        // Compared exactly: the jump must land on the target itself, with no rounding rest.
        EXPECT_EQ(b.bar->smoothnessProgressNow, 0.7f) << "speed " << c.speed;
        EXPECT_EQ(b.fill->anchoredPosition, Bar::At(0.7f));
    }
}

TEST(SimpleProgressBar, EasedModeStandsStillAtTimeScaleZero) {
    Bar b(true);
    b.bar->UpdateProgressData(1);
    engine::Time::SetTimeScale(0);
    b.world->Frames(10, 0.02);
    EXPECT_EQ(b.bar->smoothnessProgressNow, 0);
    // The scale is a static setting, so it has to be put back for whatever runs next. The frame
    // after it closes just 0.02 of the gap; the ten stopped frames are not made up for.
    engine::Time::SetTimeScale(1);
    b.world->Frame(0.02);
    EXPECT_NEAR(b.bar->smoothnessProgressNow, 0.02f, 1e-6f);
}

TEST(SimpleProgressBar, ResetGrowsTheFillAgainFromEmptyTowardsTheTarget) {
    Bar b(true, 0, 2);
    b.bar->UpdateProgressData(0.8f);
    b.world->Frame(1);  // 2 x 1 s: straight to the target
    b.ExpectAt(0.8f);
    // The reset clears only the eased value and keeps the target of 0.8. The next frame then
    // covers 2 x 0.25 = half of that gap.
    b.bar->ResetProgressSmoothness();
    EXPECT_EQ(b.bar->smoothnessProgressNow, 0);
    b.world->Frame(0.25);  // half the gap
    EXPECT_NEAR(b.bar->smoothnessProgressNow, 0.4f, 1e-6f);
    b.ExpectAt(0.4f);
}

TEST(SimpleProgressBar, TheAuthoredProgressIsLimitedAndIsEasedModesFirstTarget) {
    Bar b(true, 1.7f);
    // An authored value is cut to the range 0 to 1, whereas a finite one given later in eased mode
    // is stored as it is, as the next test shows.
    EXPECT_EQ(b.bar->progress, 1);
    b.world->Frame(1);
    EXPECT_EQ(b.bar->smoothnessProgressNow, 1);
    b.ExpectAt(1);
}

TEST(SimpleProgressBar, EasedTargetsBeyondTheEndsFillSoonerButTheFillStopsAtTheEnds) {
    // A finite target is stored even outside 0 to 1, and only the placement is limited. From 0.5
    // towards 2, the first frame reaches 1.25, so the fill is already full, where a target of 1
    // would have brought it to 0.75.
    struct Case {
        float given;
        float stored;
        float placedAt;
    };
    // Half the gap a frame; a NaN or infinite target would leave a NaN behind for good.
    const Case cases[] = {{2, 2, 1},    {-1, -1, 0},   {kNaN, 0, 0},
                          {kInf, 1, 1}, {-kInf, 0, 0}, {0.3f, 0.3f, 0.3f}};
    for (const Case& c : cases) {
        Bar b(true, 0, 1);
        // Starts in the middle, so targets on either side have a way to go.
        b.bar->smoothnessProgressNow = 0.5f;
        b.bar->UpdateProgressData(c.given);
        EXPECT_EQ(b.bar->progress, c.stored) << "given " << c.given;
        // Thirty halvings shrink a gap of 1.5 to less than a millionth of it, well within the
        // tolerance.
        b.world->Frames(30, 0.5);
        EXPECT_NEAR(b.bar->smoothnessProgressNow, c.stored, 1e-5f) << "given " << c.given;
        b.ExpectAt(c.placedAt);
        b.bar->UpdateProgressData(0.25f);  // and it eases on normally afterwards
        b.world->Frames(30, 0.5);
        b.ExpectAt(0.25f);
    }
}

TEST(SimpleProgressBar, ABarWhoseFillWasDestroyedKeepsEasingQuietly) {
    Bar b(true);
    b.world->app().Destroy(b.fill->gameObject());
    b.bar->UpdateProgressData(1);
    // Takes the missing fill through direct mode as well. The 0.5 given there is not stored, so
    // the target is still 1 and the half second frame below closes half of that gap.
    b.bar->updateEveryFrame = false;
    b.bar->UpdateProgressData(0.5f);
    b.bar->updateEveryFrame = true;
    b.world->Frame(0.5);
    EXPECT_NEAR(b.bar->smoothnessProgressNow, 0.5f, 1e-6f);
    EXPECT_TRUE(b.world->log().Lines().empty());
}

TEST(SimpleProgressBar, ACopiedBarMovesItsOwnFill) {
    Bar b(false);
    engine::GameObject& copy = engine::Instantiate(b.bar->gameObject(), nullptr);
    auto* copiedBar = copy.GetComponent<SimpleProgressBar>();
    ASSERT_NE(copiedBar, nullptr);
    ASSERT_NE(copiedBar->progressRect.get(), nullptr);
    // The fill is a child of the bar and is copied with it, so the copied reference must lead to
    // the new fill.
    EXPECT_NE(copiedBar->progressRect.get(), b.fill);
    EXPECT_EQ(copiedBar->maxAnchPosition, Bar::kMax);
    copiedBar->UpdateProgressData(1);
    EXPECT_EQ(copiedBar->progressRect->anchoredPosition, Bar::At(1));
    EXPECT_EQ(b.fill->anchoredPosition, (Vector2{7, 7}));
}
