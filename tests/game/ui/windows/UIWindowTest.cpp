/*
 * Drives a window that slides its panel in and out and announces the start and the arrival of each
 * slide. Show and Hide run a first step at once that only tests for arrival; later frames close a
 * share of the remaining distance until the panel is near enough to snap on. Arrival sets the
 * shown state and starts the highlights, or deactivates the panel after hiding. A journal records
 * each event with the panel's active flag and the highlight's state at that moment, so the order
 * of these side effects can be checked as well as the events.
 */
#include "game/ui/windows/UIWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/windows/ColorShine.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestWorld.h"

using testing_support::Journal;
using testing_support::TestWorld;

namespace {

constexpr engine::Vector2 kShown{0, 0};
constexpr engine::Vector2 kHidden{0, -1000};

// A window sliding a panel up from 1000 units below its shown place, with a highlight on the
// panel; moveSpeed 4 at the test world's 1/64 s frames closes exactly 1/16 of the distance a
// frame. The window sits on an object of its own, as it must.
struct Window {
    explicit Window(std::function<void(game::UIWindow&)> author = {}) {
        world = std::make_unique<TestWorld>([&](engine::Scene& s) {
            auto& overlay = s.CreateGameObject("Overlay");
            overlay.AddComponent<engine::Canvas>();
            auto& panelObject = s.CreateGameObject("Panel", &overlay);
            panel = &panelObject.AddComponent<engine::RectTransform>();
            // An authored place away from both ends, so that being placed hidden at creation is
            // visible.
            panel->anchoredPosition = {123, 456};
            auto& highlight = s.CreateGameObject("Highlight", &panelObject);
            highlight.AddComponent<engine::RectTransform>();
            auto& image = highlight.AddComponent<engine::Image>();
            shine = &highlight.AddComponent<game::ColorShine>();
            shine->graphic = &image;
            shine->shineColor = engine::Color::Red();
            window = &s.CreateGameObject("Windows").AddComponent<game::UIWindow>();
            window->menuRectTransform = panel;
            window->showPosition = kShown;
            window->hidePosition = kHidden;
            window->moveSpeed = 4;
            Record(window->onWindowShow, "show");
            Record(window->onWindowShowed, "showed");
            Record(window->onWindowHide, "hide");
            Record(window->onWindowHided, "hided");
            // Runs last, so a test can override any setting above, even the panel reference.
            if (author) author(*window);
        });
    }
    // The state is read when the event fires, not when the listener is added. The listener keeps a
    // pointer to this fixture, so the fixture has to stay at its address while the world lives.
    void Record(engine::EditorEvent<>& event, std::string name) {
        event.AddListener([this, name] {
            journal.Add(name + (PanelActive() ? " (active)" : " (inactive)") +
                        (shine->shineNow ? " shining" : ""));
        });
    }
    bool PanelActive() const { return panel->gameObject().activeSelf(); }
    float Y() const { return panel->anchoredPosition.y; }

    std::unique_ptr<TestWorld> world;
    engine::RectTransform* panel = nullptr;
    game::ColorShine* shine = nullptr;
    game::UIWindow* window = nullptr;
    Journal journal;
};

}  // namespace

TEST(UIWindow, IsPlacedHiddenAtCreationAndItsPanelDeactivatedOneSecondLater) {
    Window w;
    EXPECT_EQ(w.panel->anchoredPosition, kHidden);
    EXPECT_TRUE(w.PanelActive());
    EXPECT_FALSE(w.window->IsShowed());
    // A second is 64 frames: after 62 the deactivation is still pending, and after 64 it has run.
    w.world->Frames(62);
    EXPECT_TRUE(w.PanelActive());
    w.world->Frames(2);
    EXPECT_FALSE(w.PanelActive());
    EXPECT_TRUE(w.journal.entries.empty()) << "placing fires no event";
}

TEST(UIWindow, ShowingWithinTheFirstSecondCancelsThePendingDeactivation) {
    Window w;
    w.window->Show();
    // Runs well past the one-second mark, where the deactivation set up at creation would have
    // switched the panel off in the middle of the slide or after it.
    w.world->Seconds(3);
    EXPECT_TRUE(w.PanelActive());
    EXPECT_TRUE(w.window->IsShowed());
}

TEST(UIWindow, ShowSlidesInEasedAnnouncesTheStartAndTheArrivalAndShines) {
    Window w;
    w.world->Seconds(2);
    ASSERT_FALSE(w.PanelActive());
    w.world->Frame();
    w.window->Show();
    EXPECT_TRUE(w.PanelActive());
    EXPECT_EQ(w.Y(), -1000) << "the first step only activates and tests for arrival";
    EXPECT_EQ(w.journal.entries, (std::vector<std::string>{"show (active)"}));
    w.world->Frame();
    EXPECT_EQ(w.Y(), -937.5f);
    w.world->Frame();
    EXPECT_EQ(w.Y(), -878.90625f);
    EXPECT_FALSE(w.window->IsShowed());
    // 1000 x (15/16)^n falls to 1 unit or less at n = 108; then the panel snaps on.
    w.world->Frames(105);
    EXPECT_FALSE(w.window->IsShowed());
    EXPECT_LT(w.Y(), -1);
    EXPECT_FALSE(w.shine->shineNow);
    w.world->Frame();
    EXPECT_TRUE(w.window->IsShowed());
    EXPECT_EQ(w.panel->anchoredPosition, kShown);
    EXPECT_TRUE(w.shine->shineNow) << "the arrival shines the visible highlights";
    // The arrival is recorded without "shining", so the event fires before the highlights are
    // started. A listener sees them still at rest.
    EXPECT_EQ(w.journal.entries, (std::vector<std::string>{"show (active)", "showed (active)"}));
    w.world->Seconds(1);
    EXPECT_EQ(w.journal.entries.size(), 2u);
}

TEST(UIWindow, ShowOfAPanelAlreadyShownArrivesAndShinesBeforeAnnouncingTheStart) {
    Window w;
    // The first step inside Show finds the panel in place and completes the arrival, and the start
    // is announced only when that step returns. Listeners therefore cannot rely on "show" coming
    // before "showed".
    w.panel->anchoredPosition = kShown;
    w.window->Show();
    EXPECT_TRUE(w.window->IsShowed());
    EXPECT_EQ(w.journal.entries,
              (std::vector<std::string>{"showed (active)", "show (active) shining"}));
}

TEST(UIWindow, HideOfAPanelAlreadyHiddenAnnouncesArrivalWhileActiveThenDeactivates) {
    Window w;
    w.window->Hide();
    EXPECT_FALSE(w.PanelActive());
    // The same order as for Show: the arrival is announced first, with the panel still active,
    // then the panel is deactivated, and the start comes last.
    EXPECT_EQ(w.journal.entries, (std::vector<std::string>{"hided (active)", "hide (inactive)"}));
    w.world->Seconds(2);
    EXPECT_EQ(w.journal.entries.size(), 2u);
}

TEST(UIWindow, HideSlidesOutFromTheShownPlaceAndDeactivatesOnArrival) {
    Window w;
    // Opens in one frame. The speed is lowered again before Hide so that the way out can be
    // followed step by step.
    w.window->moveSpeed = 1000;
    w.window->Show();
    w.world->Frame();
    ASSERT_TRUE(w.window->IsShowed());
    w.journal.Clear();
    w.window->moveSpeed = 4;
    w.window->Hide();
    EXPECT_FALSE(w.window->IsShowed());
    EXPECT_EQ(w.journal.entries, (std::vector<std::string>{"hide (active) shining"}));
    w.world->Frame();
    EXPECT_EQ(w.Y(), -62.5f);
    // With the frame before, this makes 107 moves and leaves 1.002 units to go. The next one
    // arrives.
    w.world->Frames(106);
    EXPECT_TRUE(w.PanelActive());
    w.world->Frame();
    EXPECT_EQ(w.panel->anchoredPosition, kHidden);
    EXPECT_FALSE(w.PanelActive());
    // The highlight started on arrival at the shown place and runs for over 3 s, while hiding
    // takes 108 frames, about 1.7 s. It is therefore still shining when the panel is put away.
    EXPECT_EQ(w.journal.entries.back(), "hided (active) shining");
}

TEST(UIWindow, ASpeedCoveringTheWholeDistanceInOneFrameArrivesAtTheFirstFrame) {
    // moveSpeed x frame time of 1 or more is held to 1: no overshoot.
    for (const float speed : {64.0f, 640.0f}) {
        // At 1/64 s frames these speeds give shares of exactly 1 and of 10. The second would carry
        // the panel 9000 units past its place without the limit.
        Window w([&](game::UIWindow& window) { window.moveSpeed = speed; });
        w.window->Show();
        w.world->Frame();
        EXPECT_EQ(w.panel->anchoredPosition, kShown) << speed;
        EXPECT_TRUE(w.window->IsShowed()) << speed;
    }
}

TEST(UIWindow, MinDistanceDecidesHowCloseTheSlideSnapsOn) {
    struct Case {
        float minDistance;
        int framesBefore;  // frames of 1/16 of the way that leave the panel short of arriving
    };
    // 1000 x (15/16)^n: within 1 at 108, within 100 at 36, within 1e-5 at 286.
    const Case cases[] = {{1, 107}, {100, 35}, {0, 285}};
    for (const Case& c : cases) {
        Window w([&](game::UIWindow& window) { window.minDistance = c.minDistance; });
        w.window->Show();
        w.world->Frames(c.framesBefore);
        EXPECT_FALSE(w.window->IsShowed()) << c.minDistance;
        EXPECT_NE(w.panel->anchoredPosition, kShown) << c.minDistance;
        // Two frames instead of one leave room for rounding in the long product of shares, at the
        // price of pinning the arrival only to within a frame.
        w.world->Frames(2);
        EXPECT_TRUE(w.window->IsShowed()) << c.minDistance;
        EXPECT_LT(std::fabs(w.Y()), 1e-5f) << c.minDistance;
        if (c.minDistance > 0)
            EXPECT_EQ(w.panel->anchoredPosition, kShown) << c.minDistance;
        else
            EXPECT_NE(w.panel->anchoredPosition, kShown) << "no snap: it ends just short";
    }
}

TEST(UIWindow, HideWhileShowingSlidesBackFromWhereThePanelIsAndNeverArrivesShown) {
    Window w;
    w.window->Show();
    w.world->Frames(10);
    // Ten moves leave 1000 x (15/16)^10, so the panel is near -524 and could go either way. Hide
    // takes over from there without a jump.
    const float reached = w.Y();
    ASSERT_GT(reached, -1000);
    w.window->Hide();
    EXPECT_EQ(w.Y(), reached);
    w.world->Frame();
    EXPECT_LT(w.Y(), reached);
    w.world->Seconds(10);
    EXPECT_FALSE(w.window->IsShowed());
    // The long run would give a slide left over from Show ample time to arrive, so a count of 0
    // shows that Hide ended it.
    EXPECT_EQ(w.journal.Count("showed (active)"), 0u);
    EXPECT_EQ(w.panel->anchoredPosition, kHidden);
    EXPECT_FALSE(w.PanelActive());
}

TEST(UIWindow, ShowWhileHidingTakesOverFromWhereThePanelIs) {
    Window w([](game::UIWindow& window) { window.moveSpeed = 1000; });
    w.window->Show();
    w.world->Frame();
    w.window->moveSpeed = 4;
    w.window->Hide();
    // Twenty moves bring the panel to about -725, well short of hidden, so the hide slide is still
    // running when Show replaces it.
    w.world->Frames(20);
    const float reached = w.Y();
    w.window->Show();
    EXPECT_EQ(w.Y(), reached);
    w.world->Frame();
    EXPECT_GT(w.Y(), reached);
    w.world->Seconds(10);
    EXPECT_TRUE(w.window->IsShowed());
    EXPECT_TRUE(w.PanelActive());
    // rfind with position 0 matches only at the start of the entry. "hide (active)" from the Hide
    // call does not match "hided" and is allowed.
    for (const std::string& entry : w.journal.entries)
        EXPECT_EQ(entry.rfind("hided", 0), std::string::npos) << entry;
}

TEST(UIWindow, HidingAnInactivePanelAwayFromItsPlaceMovesItWhileItStaysInactive) {
    Window w;
    w.world->Seconds(2);
    // The panel was deactivated after the first second and is now moved off its place by hand. The
    // slide still runs because it belongs to the window's own object, and Hide does not switch the
    // panel on.
    w.panel->anchoredPosition = {0, -500};
    w.window->Hide();
    w.world->Frame();
    EXPECT_FALSE(w.PanelActive());
    // The distance is 500, so one frame moves it 31.25, to -531.25.
    EXPECT_EQ(w.Y(), -500 - 500.0f / 16);
    w.world->Seconds(10);
    EXPECT_EQ(w.panel->anchoredPosition, kHidden);
    EXPECT_EQ(w.journal.entries, (std::vector<std::string>{"hide (inactive)", "hided (inactive)"}));
}

TEST(UIWindow, WhileBlockedShowAndHideChangeNothingAndAnnounceNothing) {
    Window w([](game::UIWindow& window) { window.blockUiWindow = true; });
    w.window->Show();
    w.world->Seconds(3);
    EXPECT_FALSE(w.PanelActive()) << "the creation's deactivation still runs";
    EXPECT_EQ(w.panel->anchoredPosition, kHidden);
    // Position and flag are set by hand to a state that Hide would change, so doing nothing can be
    // told apart from hiding.
    w.panel->anchoredPosition = {0, -300};
    w.window->showed = true;
    w.window->Hide();
    w.world->Seconds(3);
    EXPECT_TRUE(w.window->IsShowed());
    EXPECT_EQ(w.Y(), -300);
    EXPECT_TRUE(w.journal.entries.empty());

    w.window->SetBlockUiWindow(false);
    w.window->Hide();
    EXPECT_FALSE(w.window->IsShowed());
    // Only the start has been announced. The panel is 700 units from its hidden place, so the
    // arrival is many frames away.
    EXPECT_EQ(w.journal.entries.size(), 1u);
}

TEST(UIWindow, ASlideStandsStillWhileTimeIsStopped) {
    Window w;
    w.window->Show();
    w.world->Frames(3);
    // Three moves leave the panel near -824, with most of the way ahead, so any movement in the
    // stopped frames would show.
    const float reached = w.Y();
    engine::Time::SetTimeScale(0);
    w.world->Frames(100);
    EXPECT_EQ(w.Y(), reached);
    EXPECT_TRUE(w.PanelActive());
    engine::Time::SetTimeScale(1);
    w.world->Frame();
    EXPECT_GT(w.Y(), reached);
}

TEST(UIWindow, AWindowWithoutAPanelWarnsAndAnnouncesNothing) {
    // Only the window's reference is cleared. The fixture keeps its own pointer to the panel, so
    // the listeners could still record an event if one fired.
    Window w([](game::UIWindow& window) { window.menuRectTransform = nullptr; });
    w.window->Show();
    w.window->Hide();
    w.world->Seconds(2);
    EXPECT_TRUE(w.journal.entries.empty());
    EXPECT_TRUE(w.world->log().Contains(engine::LogLevel::Warning,
                                        "UIWindow: 'Windows' has no panel; Show does nothing."));
}

TEST(UIWindow, AWindowOnItsOwnPanelIsReportedAtCreation) {
    // Built without the fixture, which puts the window on a separate object. On its own panel, the
    // window would be switched off together with the panel it deactivates.
    TestWorld world([](engine::Scene& s) {
        auto& panel = s.CreateGameObject("Menu");
        auto& rect = panel.AddComponent<engine::RectTransform>();
        panel.AddComponent<game::UIWindow>().menuRectTransform = &rect;
    });
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, "sits on its own panel"));
}
