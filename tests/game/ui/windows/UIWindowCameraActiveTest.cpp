/*
 * Checks the rule that switches a camera off while at least one listed window is shown. The tests
 * open or hide windows, call CheckWindows by hand and read the camera's enabled flag. The result
 * depends on each window's IsShowed state, which turns true on arrival and false as soon as Hide
 * is called, not on where the panel is.
 */
#include "game/ui/windows/UIWindowCameraActive.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/windows/UIWindow.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// The world camera and two windows that open in one frame (their speed covers the whole way
// at once), with the switch watching both.
struct CoveredCamera {
    CoveredCamera() {
        world = std::make_unique<TestWorld>([&](engine::Scene& s) {
            camera = &s.CreateGameObject("Camera").AddComponent<engine::Camera>();
            auto& overlay = s.CreateGameObject("Overlay");
            overlay.AddComponent<engine::Canvas>();
            // Both windows and the switch share this object, apart from the panels, so
            // deactivating a panel leaves them running.
            auto& host = s.CreateGameObject("Windows");
            for (int i = 0; i < 2; ++i) {
                auto& panel = s.CreateGameObject("Panel", &overlay);
                auto& window = host.AddComponent<game::UIWindow>();
                window.menuRectTransform = &panel.AddComponent<engine::RectTransform>();
                window.hidePosition = {0, -1000};
                // 1000 x 1/64 s is far above 1, so a single frame covers the whole way.
                window.moveSpeed = 1000;
                windows.push_back(&window);
            }
            switcher = &host.AddComponent<game::UIWindowCameraActive>();
            switcher->cam = camera;
            switcher->uiWindows = {windows[0], windows[1]};
        });
    }
    void Open(int i) {
        windows[i]->Show();
        world->Frame();
        // A failed ASSERT leaves only this helper. The calling test goes on.
        ASSERT_TRUE(windows[i]->IsShowed());
    }
    std::unique_ptr<TestWorld> world;
    engine::Camera* camera = nullptr;
    std::vector<game::UIWindow*> windows;
    game::UIWindowCameraActive* switcher = nullptr;
};

}  // namespace

TEST(UIWindowCameraActive, TheCameraIsOffWhileAnyWindowIsShownAndOnAgainOnceAllAreHidden) {
    CoveredCamera c;
    c.switcher->CheckWindows();
    EXPECT_TRUE(c.camera->enabled());
    c.Open(0);
    c.Open(1);
    c.switcher->CheckWindows();
    EXPECT_FALSE(c.camera->enabled());
    EXPECT_EQ(engine::Camera::main(), nullptr) << "nothing looks through a switched-off camera";
    // Hide counts as not shown at once, before the panel has moved.
    c.windows[0]->Hide();
    c.switcher->CheckWindows();
    EXPECT_FALSE(c.camera->enabled());
    c.windows[1]->Hide();
    c.switcher->CheckWindows();
    EXPECT_TRUE(c.camera->enabled());
    EXPECT_EQ(engine::Camera::main(), c.camera);
}

TEST(UIWindowCameraActive, ShowingBeginsWithTheCameraStillOn) {
    // The window counts as shown only once it has arrived.
    CoveredCamera c;
    // At this speed one frame covers 1/64 of the way, so the panel is moving but has not arrived.
    c.windows[0]->moveSpeed = 1;
    c.windows[0]->Show();
    c.world->Frame();
    c.switcher->CheckWindows();
    EXPECT_TRUE(c.camera->enabled());
}

TEST(UIWindowCameraActive, AnEmptyListOrWindowsThatAreGoneLeaveTheCameraOn) {
    CoveredCamera c;
    c.Open(0);
    // Switched off by hand, so the check has to turn the camera on actively. Leaving its state
    // alone would not pass.
    c.camera->SetEnabled(false);
    c.switcher->uiWindows.clear();
    c.switcher->CheckWindows();
    EXPECT_TRUE(c.camera->enabled());

    // A null entry is skipped and does not hide the shown window next to it. After the destruction
    // below the list is unchanged, but neither entry counts as a shown window any more.
    c.switcher->uiWindows = {c.windows[0], nullptr};
    c.switcher->CheckWindows();
    EXPECT_FALSE(c.camera->enabled());
    c.world->app().Destroy(*c.windows[0]);
    c.world->Frame();
    c.switcher->CheckWindows();
    EXPECT_TRUE(c.camera->enabled());
}

TEST(UIWindowCameraActive, WithoutACameraCheckingDoesNothing) {
    CoveredCamera c;
    c.switcher->cam = nullptr;
    c.Open(0);
    c.switcher->CheckWindows();
    // With a camera set, the open window would have switched it off. The scene's camera is not
    // looked up as a replacement.
    EXPECT_TRUE(c.camera->enabled());
    EXPECT_TRUE(c.world->log().Lines().empty());
}
