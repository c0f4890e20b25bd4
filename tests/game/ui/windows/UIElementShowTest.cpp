/*
 * Exercises a slide that moves a UI element between a hidden and a shown place and switches it on
 * and off. Show and Hide each take one step at once, and later frames ease showRange towards 1 or
 * 0 by a share of what is left, with the position blended from it. Near the end the progress is
 * set to its exact goal, and reaching 0 also deactivates the element. The tests read progress,
 * position and active flag together, because they do not change at the same moments.
 */
#include "game/ui/windows/UIElementShow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;

namespace {

constexpr engine::Vector2 kHidden{-200, 40};
constexpr engine::Vector2 kShown{200, 40};

// An element sliding across 400 units at a speed of 16 a second: at the test world's 1/64 s
// frames the progress covers a quarter of what is left each step.
struct Element {
    // With selfHosted the slide sits on the element it deactivates; otherwise a second object
    // carries it and stays active. The author callback runs last and can override any of the
    // settings made here.
    explicit Element(std::function<void(game::UIElementShow&)> author = {},
                     bool selfHosted = false) {
        world = std::make_unique<TestWorld>([&](engine::Scene& s) {
            auto& overlay = s.CreateGameObject("Overlay");
            overlay.AddComponent<engine::Canvas>();
            object = &s.CreateGameObject("Badge", &overlay);
            rect = &object->AddComponent<engine::RectTransform>();
            // A place that is neither end, so the tests can tell that creation moves the element
            // to hidePosition.
            rect->anchoredPosition = {7, 7};
            engine::GameObject& host = selfHosted ? *object : s.CreateGameObject("Slides");
            slide = &host.AddComponent<game::UIElementShow>();
            slide->uiElement = rect;
            slide->hidePosition = kHidden;
            slide->showPosition = kShown;
            slide->minimalUnit = 0.01f;
            slide->speed = 16;
            if (author) author(*slide);
        });
    }
    bool Active() const { return object->activeSelf(); }
    float X() const { return rect->anchoredPosition.x; }

    std::unique_ptr<TestWorld> world;
    engine::GameObject* object = nullptr;
    engine::RectTransform* rect = nullptr;
    game::UIElementShow* slide = nullptr;
};

}  // namespace

TEST(UIElementShow, StartsInactiveAtTheHiddenPlaceWhateverWasAuthored) {
    Element e;
    EXPECT_FALSE(e.Active());
    EXPECT_EQ(e.rect->anchoredPosition, kHidden);
    EXPECT_EQ(e.slide->showRange, 0);
}

TEST(UIElementShow, ShowActivatesAndEasesTheProgressThenSettlesOnOne) {
    Element e;
    e.slide->Show();
    EXPECT_TRUE(e.Active());
    EXPECT_EQ(e.slide->showRange, 0.25f) << "the first step runs within Show";
    // -200 + 400 x 0.25 = -100. The next step covers a quarter of the remaining 0.75, giving
    // 0.4375 and x = -25.
    EXPECT_EQ(e.X(), -100);
    e.world->Frame();
    EXPECT_EQ(e.slide->showRange, 0.4375f);
    EXPECT_EQ(e.X(), -25);
    // 1 - 0.75^n reaches 0.99 (1 - minimalUnit) at n = 17.
    e.world->Frames(14);
    EXPECT_LT(e.slide->showRange, 0.99f);
    e.world->Frame();
    EXPECT_EQ(e.slide->showRange, 1) << "set exactly on arrival";
    // The 17th step eased to about 0.9925, which puts x near 197. Progress then jumps to 1 without
    // placing the element again.
    const float lastPlaced = e.X();
    EXPECT_LT(lastPlaced, 200) << "placed for the last eased progress, not for 1";
    EXPECT_GT(lastPlaced, 196);
    e.world->Frames(10);
    EXPECT_EQ(e.X(), lastPlaced);
    EXPECT_TRUE(e.Active());
}

TEST(UIElementShow, HideEasesBackAndDeactivatesAtZero) {
    // 64 x 1/64 s covers the whole way, so Show finishes within the call. The eased progress is
    // itself 1 here, and the element lands exactly on kShown.
    Element e([](game::UIElementShow& slide) { slide.speed = 64; });
    e.slide->Show();
    ASSERT_EQ(e.slide->showRange, 1);
    EXPECT_EQ(e.rect->anchoredPosition, kShown);
    e.slide->speed = 16;
    e.slide->Hide();
    EXPECT_EQ(e.slide->showRange, 0.75f);
    EXPECT_EQ(e.X(), 100);
    // Sixteen steps leave 0.75^16 = 0.01002, just over minimalUnit. The 17th falls below it, sets
    // 0 and deactivates.
    e.world->Frames(15);
    EXPECT_TRUE(e.Active());
    e.world->Frame();
    EXPECT_EQ(e.slide->showRange, 0);
    EXPECT_FALSE(e.Active());
}

TEST(UIElementShow, HidingAnElementAlreadyAtZeroDeactivatesItAtOnce) {
    Element e;
    e.object->SetActive(true);
    e.slide->Hide();
    EXPECT_FALSE(e.Active());
    EXPECT_EQ(e.slide->showRange, 0);
}

TEST(UIElementShow, ShowingAnElementAlreadyShownKeepsItWhereItIs) {
    Element e([](game::UIElementShow& slide) { slide.speed = 64; });
    e.slide->Show();
    // Moved by hand to a place the slide would not choose, so any placing by the second Show would
    // be seen.
    e.rect->anchoredPosition = {1, 2};
    e.slide->Show();
    EXPECT_EQ(e.slide->showRange, 1);
    EXPECT_EQ(e.rect->anchoredPosition, (engine::Vector2{1, 2}));
    EXPECT_TRUE(e.Active());
}

TEST(UIElementShow, ANewSlideTakesOverFromTheProgressReached) {
    Element e;
    e.slide->Show();
    e.world->Frames(3);
    const float reached = e.slide->showRange;
    e.slide->Hide();
    // Show and three frames reach 1 - 0.75^4 = 0.6836, and the first step of Hide leaves about
    // 0.5127. Hide starts from the progress reached, not from 1.
    EXPECT_FLOAT_EQ(e.slide->showRange, reached * 0.75f);
    e.world->Frames(3);
    EXPECT_LT(e.slide->showRange, reached * 0.75f) << "the show slide is over";
    e.slide->Show();
    e.world->Seconds(3);
    EXPECT_EQ(e.slide->showRange, 1);
    EXPECT_TRUE(e.Active());
}

TEST(UIElementShow, ShowingWhileTimeStandsStillKeepsTheElementActiveUntilItMoves) {
    // No progress is made at time scale 0, yet a showing element must not be put away as if
    // it were hidden, or it would slide in invisible once time runs again.
    Element e;
    engine::Time::SetTimeScale(0);
    // A frame has to pass at scale 0 before Show, so that the step taken inside Show sees no
    // elapsed time. Without it Show would still step by the earlier frame's time.
    e.world->Frame();
    e.slide->Show();
    e.world->Seconds(2);
    EXPECT_EQ(e.slide->showRange, 0);
    EXPECT_EQ(e.rect->anchoredPosition, kHidden);
    EXPECT_TRUE(e.Active());
    engine::Time::SetTimeScale(1);
    e.world->Seconds(2);
    EXPECT_EQ(e.slide->showRange, 1);
    EXPECT_TRUE(e.Active());
}

TEST(UIElementShow, AnElementCarryingItsOwnSlideCanStillBeShownAndHidden) {
    Element e({}, true);
    EXPECT_FALSE(e.Active());
    e.slide->Show();
    e.world->Seconds(2);
    EXPECT_TRUE(e.Active());
    EXPECT_EQ(e.slide->showRange, 1);
    e.slide->Hide();
    e.world->Seconds(2);
    EXPECT_FALSE(e.Active());
    EXPECT_EQ(e.slide->showRange, 0);
    // The slide's own object is inactive when Show is called, so it has to be activated before the
    // stepping is started on it. The warning would mean that the order was reversed.
    EXPECT_FALSE(e.world->log().Contains(engine::LogLevel::Warning, "not started"));
}
