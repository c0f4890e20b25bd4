#include "game/ui/widgets/UiElementByWorldPosition.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

using engine::Vector2;
using engine::Vector3;
using game::UiElementByWorldPosition;
using testing_support::TestWorld;

namespace {

// A 1280 x 720 screen seen by a camera at the origin looking along +z with a vertical field
// of 60 degrees: a point at depth z and height y lies 360 / tan(30) x y / z pixels above the
// middle, and as far sideways for x.
constexpr float kFocal = 623.5383f;

Vector2 Expected(Vector3 p) {
    return {640 + kFocal * p.x / p.z, 360 + kFocal * p.y / p.z};
}

struct Follower {
    Follower() {
        world = std::make_unique<TestWorld>([&](engine::Scene& s) {
            engine::Screen::SetSize(1280, 720);
            cameraObject = &s.CreateGameObject("Camera");
            camera = &cameraObject->AddComponent<engine::Camera>();
            point = &s.CreateGameObject("Dredge");
            point->transform().SetPosition({1, 0.5f, 10});
            // The marker sits in a panel that is itself moved and scaled by its canvas, so
            // only the screen position can match the point.
            auto& overlay = s.CreateGameObject("Overlay");
            overlay.AddComponent<engine::Canvas>();
            auto& panel = s.CreateGameObject("Panel", &overlay);
            auto& panelRect = panel.AddComponent<engine::RectTransform>();
            panelRect.anchoredPosition = {-150, 80};
            panelRect.sizeDelta = {400, 300};
            auto& marker = s.CreateGameObject("Marker", &panel);
            element = &marker.AddComponent<engine::RectTransform>();
            element->anchorMin = element->anchorMax = {0, 1};
            follower = &marker.AddComponent<UiElementByWorldPosition>();
            follower->cam = camera;
            follower->worldPointTransform = point;
            follower->uiRectTransform = element;
        });
    }
    void ExpectOver(Vector3 worldPoint) const {
        const Vector2 at = element->position();
        EXPECT_NEAR(at.x, Expected(worldPoint).x, 0.05f);
        EXPECT_NEAR(at.y, Expected(worldPoint).y, 0.05f);
    }

    std::unique_ptr<TestWorld> world;
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* point = nullptr;
    engine::RectTransform* element = nullptr;
    UiElementByWorldPosition* follower = nullptr;
};

}  // namespace

TEST(UiElementByWorldPosition, PutsTheElementOnTheWorldPointsScreenPositionEveryFrame) {
    Follower f;
    f.ExpectOver({1, 0.5f, 10});
    // The point moves, then the camera: the element follows within the frame.
    f.point->transform().SetPosition({-2, 1, 20});
    f.world->Frame();
    f.ExpectOver({-2, 1, 20});
    f.cameraObject->transform().SetPosition({-2, 1, 0});
    f.world->Frame();
    f.ExpectOver({0, 0, 20});
    EXPECT_NEAR(f.element->position().x, 640, 0.05f);
    EXPECT_NEAR(f.element->position().y, 360, 0.05f);
}

TEST(UiElementByWorldPosition, KeepsItsLastPlaceWhileThePointIsBehindTheCamera) {
    Follower f;
    for (const Vector3 behind : {Vector3{1, 0.5f, -10}, Vector3{1, 0.5f, 0}}) {
        f.point->transform().SetPosition(behind);
        f.world->Frame();
        f.ExpectOver({1, 0.5f, 10});
    }
    f.point->transform().SetPosition({0, 0, 3});
    f.world->Frame();
    f.ExpectOver({0, 0, 3});
}

TEST(UiElementByWorldPosition, StaysWhereItWasOnceThePointOrTheCameraIsGone) {
    for (const bool pointGoes : {true, false}) {
        Follower f;
        const Vector2 before = f.element->anchoredPosition;
        f.world->app().Destroy(pointGoes ? *f.point : *f.cameraObject);
        // What is left moves, which would move the element if anything still drove it.
        if (pointGoes) f.cameraObject->transform().SetPosition({5, 0, 0});
        if (!pointGoes) f.point->transform().SetPosition({3, 3, 10});
        f.world->Frames(3);
        EXPECT_EQ(f.element->anchoredPosition, before) << (pointGoes ? "point" : "camera");
        EXPECT_TRUE(f.world->log().Lines().empty());
    }
}
