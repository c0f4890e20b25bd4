/*
 * Moves and turns a machine by hand, runs a frame and reads the texture offsets of its two track
 * materials. Forward distance times speedFactor moves both tracks alike, while the change in
 * heading times rotationFactor is added to the right one and taken from the left. Each step is
 * measured from the last handled position and heading, and enabling the component starts that
 * measurement afresh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/Material.h"
#include "game/animation/TrackMovementAnimateTexture.h"
#include "tests/support/TestWorld.h"

using engine::Material;
using engine::Scene;
using engine::Vector2;
using engine::Vector3;
using game::TrackMovementAnimateTexture;
using testing_support::TestWorld;

namespace {

// A tracked machine standing at (10, 0, 0) facing +z, its tracks watched by the component.
struct TrackWorld {
    std::shared_ptr<Material> right = std::make_shared<Material>("TrackR");
    std::shared_ptr<Material> left = std::make_shared<Material>("TrackL");
    engine::GameObject* machine = nullptr;
    TrackMovementAnimateTexture* tracks = nullptr;
    std::unique_ptr<TestWorld> world;

    explicit TrackWorld(bool withLeft = true, Vector3 heading = {0, 0, 0}) {
        world = std::make_unique<TestWorld>([&](Scene& s) {
            machine = &s.CreateGameObject("Dozer");
            // Away from the origin, so a first step wrongly measured from there would show: with
            // the machine facing +x it would add 10 * 0.5 = 5 to the offset.
            machine->transform().SetPosition({10, 0, 0});
            // The heading is set before the component is created, so it counts as the starting
            // point and not as a turn.
            machine->transform().SetEulerAngles(heading);
            tracks = &machine->AddComponent<TrackMovementAnimateTexture>();
            tracks->machineTransform = machine;
            // Half a texture length for each unit driven, and below a hundredth for each degree
            // turned about y.
            tracks->speedFactor = 0.5f;
            tracks->rotationDirection = {0, 1, 0};
            tracks->rotationFactor = 0.01f;
            tracks->trackMaterial_R = right;
            if (withLeft) tracks->trackMaterial_L = left;
        });
    }
    engine::Transform& t() { return machine->transform(); }
    Vector2 R() { return right->GetTextureOffset("_BaseMap"); }
    Vector2 L() { return left->GetTextureOffset("_BaseMap"); }
};

::testing::AssertionResult Near(Vector2 a, Vector2 b) {
    // Each axis may differ by less than 0.001; a NaN fails the comparison and so the check.
    if (std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

}  // namespace

TEST(TrackMovementAnimateTexture, DrivingRunsBothTracksByTheForwardDistance) {
    const struct {
        const char* name;
        Vector3 move;
        float expected;
    } cases[] = {
        {"forward", {0, 0, 2}, 1.0f},
        {"backward", {0, 0, -4}, -2.0f},
        {"sideways", {3, 0, 0}, 0.0f},
        {"diagonal", {1, 5, 1}, 0.5f},
    };
    // A new world for each case, so offsets do not add up from one to the next. At heading 0 just
    // z counts: the diagonal move gives 1 * 0.5 and its x and y nothing.
    for (const auto& c : cases) {
        TrackWorld w;
        w.t().Translate(c.move);
        w.world->Frame();
        EXPECT_TRUE(Near(w.R(), {0, c.expected})) << c.name;
        EXPECT_TRUE(Near(w.L(), {0, c.expected})) << c.name;
    }
}

TEST(TrackMovementAnimateTexture,
     ForwardIsTheMachinesOwnAndThePatternRunsAlongTheAuthoredDirection) {
    TrackWorld w(true, {0, 90, 0});  // facing +x
    w.tracks->trackTextureForward = {1, 0};
    // The move is along the world's x, which is forward at this heading: 2 * 0.5 = 1, laid on the
    // texture's x axis by trackTextureForward.
    w.t().Translate({2, 0, 0});
    w.world->Frame();
    EXPECT_TRUE(Near(w.R(), {1, 0}));
    EXPECT_TRUE(Near(w.L(), {1, 0}));  // authored at 90 degrees: no jolt from the heading
}

TEST(TrackMovementAnimateTexture, TurningOnTheSpotRunsTheTracksEquallyInOppositeDirections) {
    TrackWorld w;
    w.t().SetEulerAngles({0, 30, 0});
    w.world->Frame();
    EXPECT_TRUE(Near(w.R(), {0, 0.3f}));
    EXPECT_TRUE(Near(w.L(), {0, -0.3f}));
    w.t().SetEulerAngles({0, 10, 0});
    w.world->Frame();
    // Turning back from 30 to 10 degrees is -20, so 0.3 - 0.2 = 0.1.
    EXPECT_TRUE(Near(w.R(), {0, 0.1f}));
    EXPECT_TRUE(Near(w.L(), {0, -0.1f}));
}

TEST(TrackMovementAnimateTexture, CrossingFrom359To1DegreeJumpsBackAlmostAWholeTurnOnce) {
    TrackWorld w(true, {0, 359, 0});
    w.t().SetEulerAngles({0, 1, 0});
    w.world->Frame();
    // The angles are subtracted as they are: (1 - 359) * 0.01 = -3.58. The offset is not wrapped
    // into one texture length.
    EXPECT_TRUE(Near(w.R(), {0, -3.58f}));
    EXPECT_TRUE(Near(w.L(), {0, 3.58f}));
}

TEST(TrackMovementAnimateTexture, WithOneTrackMaterialOnlyThatOneMoves) {
    TrackWorld w(false);
    w.t().Translate({0, 0, 2});
    w.t().SetEulerAngles({0, 20, 0});
    w.world->Frame();
    // The distance counts along the heading the machine has now.
    const float forward = 0.5f * 2 * std::cos(20 * engine::Quaternion::kDegToRad);
    // About 0.94 from driving plus 20 * 0.01 from the turn.
    EXPECT_TRUE(Near(w.R(), {0, forward + 0.2f}));
    EXPECT_TRUE(Near(w.L(), {0, 0}));
    EXPECT_TRUE(w.world->log().Lines().empty());
}

TEST(TrackMovementAnimateTexture, AStillMachineLeavesTheTexturesAndItsChangeFlagAlone) {
    TrackWorld w;
    w.t().Translate({0, 0, 2});
    w.world->Frame();
    EXPECT_FALSE(w.t().hasChanged);  // cleared once handled
    const Vector2 before = w.R();
    w.world->Frames(10);
    EXPECT_TRUE(Near(w.R(), before));
    EXPECT_FALSE(w.t().hasChanged);
}

TEST(TrackMovementAnimateTexture, EnablingPutsTheTexturesBackAndMeasuresFromWhereTheMachineIsThen) {
    TrackWorld w;
    w.t().Translate({0, 0, 2});
    w.world->Frame();
    w.tracks->SetEnabled(false);
    w.t().Translate({0, 0, 6});  // moved while the tracks were not watched: not counted
    w.tracks->SetEnabled(true);
    // Checked without a frame in between: the offsets are put back within SetEnabled itself.
    EXPECT_TRUE(Near(w.R(), {0, 0}));
    EXPECT_TRUE(Near(w.L(), {0, 0}));
    w.t().Translate({0, 0, 1});
    w.world->Frame();
    // 1 * 0.5; had the 6 units been counted too, it would be 3.5.
    EXPECT_TRUE(Near(w.R(), {0, 0.5f}));
    w.tracks->ResetOffset();
    EXPECT_TRUE(Near(w.R(), {0, 0}));
}
