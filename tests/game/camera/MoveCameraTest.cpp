#include "game/camera/MoveCamera.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/PointerEventQueue.h"
#include "engine/input/PointerSystems.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "game/camera/ScreenPointer.h"
#include "tests/support/TestWorld.h"

using engine::Vector2;
using engine::Vector3;
using game::MoveCamera;
using testing_support::TestWorld;

namespace {

// A mover standing at x = 20 between wide borders, a pointer fed frame by frame, and a
// border camera that does not move with it. Raised high above the border points, the camera
// sees none of them, so every border factor is 1 unless a test lowers it.
struct Drag {
    explicit Drag(float cameraHeight = 10000) {
        world = std::make_unique<TestWorld>(
            [&](engine::Scene& s) {
                engine::Screen::SetSize(1280, 720);
                auto& eye = s.CreateGameObject("BorderCamera");
                eye.transform().SetPosition({0, cameraHeight, 0});
                cam = &eye.AddComponent<engine::Camera>();
                cam->fieldOfView = 40;
                pointer = &s.CreateGameObject("Pointer").AddComponent<game::ScreenPointer>();
                auto& object = s.CreateGameObject("Mover");
                object.transform().SetPosition({20, 3, -7});
                mover = &object.AddComponent<MoveCamera>();
                mover->screenPointer = pointer;
                mover->cam = cam;
                mover->borderLeft = 10;
                mover->borderRigth = 1000;
                mover->sensitivityFactor = 2;
            },
            testing_support::WorldProcess{}, false);
        engine::InstallPointerSystems(world->app());
        engine::Input::Of(world->app()).SetPointerSource(queue);
        world->Frame();
        pointer->diagonalInches = 1;
    }
    float X() const { return mover->transform().position().x; }
    // Frames until the glide has certainly ended, with the x after each.
    std::vector<float> Glide(int frames = 80) {
        std::vector<float> xs;
        for (int i = 0; i < frames; ++i) {
            world->Frame();
            xs.push_back(X());
        }
        return xs;
    }

    std::shared_ptr<engine::PointerEventQueue> queue =
        std::make_shared<engine::PointerEventQueue>();
    std::unique_ptr<TestWorld> world;
    engine::Camera* cam = nullptr;
    game::ScreenPointer* pointer = nullptr;
    MoveCamera* mover = nullptr;
};

}  // namespace

TEST(MoveCamera, ADragFollowsThePointerScaledByTheDiagonalWithoutTheSensitivity) {
    Drag d;
    d.pointer->diagonalInches = 0.5f;
    d.queue->Press({600, 300});
    d.world->Frame();
    d.queue->Move({640, 310});
    d.world->Frame();
    EXPECT_FLOAT_EQ(d.X(), 20 + 40 * 0.5f);
    d.queue->Move({620, 310});
    d.world->Frame();
    EXPECT_FLOAT_EQ(d.X(), 20 + 20 * 0.5f);
    // Only x follows: y and z stay where the mover started.
    EXPECT_FLOAT_EQ(d.mover->transform().position().y, 3);
    EXPECT_FLOAT_EQ(d.mover->transform().position().z, -7);
    // Released where it last was: no glide.
    d.queue->Release({620, 310});
    const auto xs = d.Glide(5);
    EXPECT_FLOAT_EQ(xs.back(), 30);
}

TEST(MoveCamera, AReleaseGlidesOnByTheSensitivityAndNinetyPercentEachFrame) {
    Drag d;
    d.queue->Press({600, 300});
    d.world->Frame();
    d.queue->Release({601, 300});  // a force of 1
    const std::vector<float> xs = d.Glide();
    // Each pass moves 0.9 of the one before, from 1 x sensitivity, until the force is 0.01
    // or less: 44 passes in all.
    std::vector<float> steps;
    float last = 20;
    for (float x : xs) {
        if (x != last) steps.push_back(x - last);
        last = x;
    }
    ASSERT_GE(steps.size(), 5u);
    for (std::size_t i = 2; i < steps.size(); ++i)
        EXPECT_NEAR(steps[i] / steps[i - 1], 0.9f, 1e-3f) << i;
    float expected = 0;
    float force = 1;
    for (; force > 0.01f; force *= 0.9f) expected += 2 * force;
    EXPECT_NEAR(xs.back() - 20, expected, 1e-3f);
    EXPECT_EQ(xs[xs.size() - 1], xs[xs.size() - 2]);
}

TEST(MoveCamera, AGlideOfAHundredthOrLessEndsAtOnceWithoutMoving) {
    for (const float px : {5.0f, -5.0f, 10.0f}) {
        Drag d;
        d.pointer->diagonalInches = 0.001f;  // 10 px: a force of 0.01, the edge itself
        d.queue->Press({600, 300});
        d.world->Frame();
        d.queue->Release({600 + px, 300});
        EXPECT_FLOAT_EQ(d.Glide(5).back(), 20) << px;
    }
}

TEST(MoveCamera, APressDuringAGlideStopsIt) {
    Drag d;
    d.queue->Press({600, 300});
    d.world->Frame();
    d.queue->Release({700, 300});
    d.Glide(3);
    d.queue->Press({700, 300});
    d.world->Frame();
    const float caught = d.X();
    EXPECT_EQ(d.Glide(10).back(), caught);
}

TEST(MoveCamera, TheLeftBorderHoldsXWhenItsPointIsOutOfView) {
    Drag d;
    d.queue->Press({600, 300});
    d.world->Frame();
    d.queue->Move({550, 300});
    d.world->Frame();
    EXPECT_FLOAT_EQ(d.X(), 10);
}

TEST(MoveCamera, AMoveTowardALeftBorderSeenLowInTheViewJumpsBackToTheStartAndBeyond) {
    // Low over the ground, the camera sees the left border point below the middle of its view:
    // moving left gives a negative factor.
    Drag d(2);
    const float l = d.cam->WorldToViewportPoint({0, 0, d.mover->borderLeft}).y;
    ASSERT_GE(l, 0);
    ASSERT_LT(l, 0.5f);
    const float factor = (l - 0.5f) * 2;
    d.queue->Press({600, 300});
    d.world->Frame();
    d.queue->Move({590, 300});
    d.world->Frame();
    // Back at the start, then the negative amount of a leftward move: to the right.
    EXPECT_NEAR(d.X(), 20 + -10 * factor, 1e-4f);
    d.queue->Move({580, 300});
    d.world->Frame();
    EXPECT_NEAR(d.X(), 20 + -10 * factor, 1e-4f);
}

TEST(MoveCamera, LosingFocusIgnoresTheRestOfTheDragAndItsReleaseButNotTheNextPress) {
    Drag d;
    d.queue->Press({600, 300});
    d.world->Frame();
    d.queue->Move({620, 300});
    d.world->Frame();
    ASSERT_FLOAT_EQ(d.X(), 40);
    d.world->app().SetFocus(false);
    d.world->app().SetFocus(true);
    d.queue->Move({660, 300});
    d.world->Frame();
    d.queue->Release({700, 300});
    EXPECT_FLOAT_EQ(d.Glide(5).back(), 40);
    d.queue->Press({700, 300});
    d.world->Frame();
    d.queue->Move({710, 300});
    d.world->Frame();
    EXPECT_FLOAT_EQ(d.X(), 50);
}
