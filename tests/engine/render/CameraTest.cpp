/*
 * Checks the camera's conversions between world, viewport and screen points, its rays and
 * matrices, and the choice of the main camera. The fixture loads one empty scene, and the tests
 * set a screen size and add cameras to it. Viewport points run from 0 to 1 and screen points in
 * pixels, both from the bottom left, with z as the distance along the camera's forward. Some
 * results are compared with numbers worked out by hand, others by converting there and back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using engine::Camera;
using engine::Screen;
using engine::Vector3;

namespace {

// An application with an empty scene, ready for cameras.
class CameraTest : public testing::Test {
protected:
    // Loading has to come before the first AddCamera, because scene() dereferences the active
    // scene.
    CameraTest() {
        app.scenes().AddScene("S", [](engine::Scene&) {});
        app.scenes().LoadScene(0);
    }
    engine::Scene& scene() { return *app.scenes().GetActiveScene(); }
    // Makes a new object on each call. The camera belongs to that object, so tests hold a plain
    // reference and do not delete it.
    Camera& AddCamera(const char* name, Vector3 position = {}, Vector3 euler = {}) {
        engine::GameObject& object = scene().CreateGameObject(name);
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }

    engine::Application app;
};

}  // namespace

TEST_F(CameraTest, WorldPointsLandWhereTheFrustumPutsThem) {
    Screen::SetSize(1000, 500);
    Camera& camera = AddCamera("Camera");
    // The half-height now equals the depth, and aspect 2 doubles it sideways. For {2, -1, 20} the
    // offsets from the centre are 2/40 = 0.05 and -1/20 = -0.05 on a -1 to 1 scale, so x is 0.525
    // * 1000 = 525 and y is 0.475 * 500 = 237.5.
    camera.fieldOfView = 90;  // the frustum's edges at 45 degrees: easy numbers
    struct Case {
        Vector3 world, screen;
    };
    const Case cases[] = {
        {{0, 0, 5}, {500, 250, 5}},        // straight ahead: the centre
        {{10, 0, 5}, {1000, 250, 5}},      // the right edge (aspect 2 widens x)
        {{0, 5, 5}, {500, 500, 5}},        // the top edge
        {{-5, -2.5f, 5}, {250, 125, 5}},   // a quarter in from the bottom left
        {{0, 0, 0.3f}, {500, 250, 0.3f}},  // on the near plane
        {{2, -1, 20}, {525, 237.5f, 20}},  // far away, close to the centre
    };
    for (const Case& c : cases) {
        const Vector3 screen = camera.WorldToScreenPoint(c.world);
        EXPECT_TRUE(engine::ApproximatelyEqual(screen, c.screen, 1e-2f))
            << c.world.x << "," << c.world.y << "," << c.world.z << " -> " << screen.x << ","
            << screen.y << "," << screen.z;
        // The viewport point is the screen point divided by the screen size; the depth is not
        // scaled.
        const Vector3 viewport = camera.WorldToViewportPoint(c.world);
        EXPECT_TRUE(engine::ApproximatelyEqual(
            viewport, {c.screen.x / 1000, c.screen.y / 500, c.screen.z}, 1e-4f));
    }
    // The sign of z is what tells a caller that the point is not in view, so it must survive the
    // projection.
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -3}).z, 0) << "behind the camera";
}

TEST_F(CameraTest, TheCameraLooksAlongItsOwnForward) {
    struct Case {
        Vector3 position, euler, forward;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 1}},
        {{0, 0, 0}, {0, 90, 0}, {1, 0, 0}},
        {{0, 0, 0}, {0, -90, 0}, {-1, 0, 0}},
        // Pitching by a positive x angle looks down, as a rig above the site does.
        {{0, 10, -10}, {30, 0, 0}, {0, -0.5f, 0.8660254f}},
        {{-40, 12, -20}, {30, 15, 0}, {0, 0, 0}},  // forward taken from the rotation
    };
    for (const Case& c : cases) {
        Camera& camera = AddCamera("Camera", c.position, c.euler);
        // A zero vector is no direction, so in the table it asks for the forward to be worked out
        // from the rotation.
        const Vector3 forward =
            c.forward == Vector3{} ? camera.transform().rotation() * Vector3{0, 0, 1} : c.forward;
        // A point 8 units straight ahead must land in the middle of the viewport with depth 8,
        // whatever the pose.
        const Vector3 ahead = c.position + forward * 8;
        const Vector3 viewport = camera.WorldToViewportPoint(ahead);
        EXPECT_TRUE(engine::ApproximatelyEqual(viewport, {0.5f, 0.5f, 8}, 1e-4f))
            << c.euler.x << "," << c.euler.y << " -> " << viewport.x << "," << viewport.y << ","
            << viewport.z;
        const engine::Ray centre = camera.ViewportPointToRay({0.5f, 0.5f, 0});
        EXPECT_TRUE(engine::ApproximatelyEqual(centre.direction, forward, 1e-4f));
        // Rays start on the near plane, not at the camera's position. The test leaves
        // nearClipPlane alone, so 0.3 is the default.
        EXPECT_TRUE(engine::ApproximatelyEqual(centre.origin, c.position + forward * 0.3f, 1e-4f));
        // The next pass adds another camera to the same scene; this leaves one enabled at a time.
        camera.SetEnabled(false);
    }
}

// Three poses and six points, corners included, go from screen to world and back. The tolerance is
// 0.05 pixels, since single-precision rounding builds up over the round trip.
TEST_F(CameraTest, ARayThroughAScreenPointComesBackToThatPoint) {
    Screen::SetSize(1280, 720);
    const Vector3 poses[][2] = {
        {{0, 0, 0}, {0, 0, 0}}, {{5, 12, -30}, {32, 0, 0}}, {{-60, 3, 4}, {10, 200, 5}}};
    const Vector3 points[] = {{640, 360, 0}, {0, 0, 0},     {1280, 720, 0},
                              {100, 650, 0}, {1200, 10, 0}, {333.3f, 444.4f, 0}};
    for (const auto& pose : poses) {
        Camera& camera = AddCamera("Camera", pose[0], pose[1]);
        camera.fieldOfView = 40;
        camera.nearClipPlane = 0.5f;
        for (const Vector3& p : points) {
            const engine::Ray ray = camera.ScreenPointToRay(p);
            EXPECT_NEAR(ray.direction.Magnitude(), 1, 1e-5f);
            const Vector3 origin = camera.WorldToScreenPoint(ray.origin);
            EXPECT_NEAR(origin.z, 0.5f, 1e-4f) << "the origin lies on the near plane";
            EXPECT_NEAR(origin.x, p.x, 0.05f);
            EXPECT_NEAR(origin.y, p.y, 0.05f);
            // 25 is a length along the ray, so off the centre the depth is smaller, but the point
            // must still fall on the same pixel.
            const Vector3 back = camera.WorldToScreenPoint(ray.GetPoint(25));
            EXPECT_NEAR(back.x, p.x, 0.05f) << p.x << "," << p.y;
            EXPECT_NEAR(back.y, p.y, 0.05f) << p.x << "," << p.y;
            // Here z is a depth along the camera's forward, not a length along the ray, so it
            // comes back as 12 for off-centre points too.
            const Vector3 world = camera.ScreenToWorldPoint({p.x, p.y, 12});
            EXPECT_TRUE(engine::ApproximatelyEqual(camera.WorldToScreenPoint(world), {p.x, p.y, 12},
                                                   0.05f));
        }
        camera.SetEnabled(false);
    }
}

TEST_F(CameraTest, TheMatricesAgreeWithThePointConversions) {
    Screen::SetSize(800, 600);
    Camera& camera = AddCamera("Camera", {3, 9, -14}, {28, -12, 0});
    // The planes are at 1 and 200, so the depth checks at the end can use forward and forward *
    // 200 as points lying exactly on them.
    camera.nearClipPlane = 1;
    camera.farClipPlane = 200;
    const engine::Matrix4x4 viewProjection = camera.ViewProjectionMatrix();
    const Vector3 worlds[] = {{0, 0, 0}, {5, 1, 3}, {-4, 2, 10}, {3, 0, 20}};
    for (const Vector3& w : worlds) {
        // MultiplyPoint includes the divide by w and gives -1 to 1 across the view. Halving and
        // adding 0.5 brings that to the viewport's 0 to 1.
        const Vector3 ndc = viewProjection.MultiplyPoint(w);
        const Vector3 viewport = camera.WorldToViewportPoint(w);
        EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4f);
        EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4f);
        // The view matrix has the camera looking along +z, so points in front have a positive z
        // equal to the viewport depth. No perspective divide is needed here.
        EXPECT_NEAR(camera.ViewMatrix().MultiplyPoint3x4(w).z, viewport.z, 1e-4f);
    }
    // Depth runs -1..1 from the near plane to the far plane.
    const Vector3 forward = camera.transform().rotation() * Vector3{0, 0, 1};
    EXPECT_NEAR(viewProjection.MultiplyPoint(camera.transform().position() + forward).z, -1, 1e-4f);
    EXPECT_NEAR(viewProjection.MultiplyPoint(camera.transform().position() + forward * 200).z, 1,
                1e-3f);
}

TEST_F(CameraTest, TheAspectFollowsTheScreenSize) {
    Camera& camera = AddCamera("Camera");
    // Other tests set other sizes, so a new Application has to start from the defaults again.
    EXPECT_EQ(camera.pixelWidth(), Screen::kDefaultWidth);
    EXPECT_EQ(camera.pixelHeight(), Screen::kDefaultHeight);
    Screen::SetSize(1080, 1920);
    EXPECT_EQ(camera.pixelWidth(), 1080);
    EXPECT_NEAR(camera.aspect(), 1080.0f / 1920.0f, 1e-6f);
    // The x scale is the y scale divided by the aspect, 1080/1920 here, which is the same as
    // multiplying by 1920/1080.
    EXPECT_NEAR(camera.ProjectionMatrix()(0, 0), camera.ProjectionMatrix()(1, 1) * 1920 / 1080,
                1e-4f);
    // A minimised window reports nothing; the camera must still divide safely.
    Screen::SetSize(0, 0);
    EXPECT_EQ(camera.aspect(), 1.0f);
}

// Each step changes one condition and asks again at once, with no frame run in between, so a
// choice remembered from the previous call would fail.
TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveObjectInCreationOrder) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = AddCamera("First");
    Camera& second = AddCamera("Second");
    EXPECT_EQ(Camera::main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    // The first camera is still disabled, so switching off the second one's object leaves no
    // candidate, although its component stays enabled.
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    second.gameObject().SetActive(true);
    first.SetEnabled(true);  // enabled last, still created first
    EXPECT_EQ(Camera::main(), &first);
    // Destroying the object must take its camera out of the choice by the very next call.
    app.Destroy(first.gameObject());
    EXPECT_EQ(Camera::main(), &second);
}

TEST(Screen, ReadsTheDefaultsAndIgnoresNonsense) {
    // Has to come before app is declared, as this is the state without an application. That is
    // also why the test does not use the fixture.
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth) << "no application: defaults";
    engine::Application app;
    // A negative density is stored as 0.
    Screen::SetDpi(-3);
    EXPECT_EQ(Screen::dpi(), 0);
    Screen::SetDpi(96);
    EXPECT_EQ(Screen::dpi(), 96);
    // A zero side is raised to 1, which keeps a division by the height defined.
    Screen::SetSize(640, 0);
    EXPECT_EQ(Screen::width(), 640);
    EXPECT_EQ(Screen::height(), 1);
}
