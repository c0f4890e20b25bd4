/*
 * Runs a belt component for counted frames and reads how far it has moved its material's
 * "_BaseMap" offset. Speed multiplies the authored textureSpeed, and the offset wraps into the
 * range from 0 up to 1.
 */
#include "game/animation/BeltTextureScroll.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

using game::BeltTextureScroll;
using testing_support::TestWorld;

namespace {
struct Belt {
    Belt()
        : world([&](engine::Scene& s) {
              material = std::make_shared<engine::Material>("Belt", engine::Color{1, 1, 1, 1});
              material->SetMainTexture(std::make_shared<engine::Texture>());
              scroll = &s.CreateGameObject("Conveyor").AddComponent<BeltTextureScroll>();
              scroll->beltMaterial = material;
              scroll->textureSpeed = 0.25f;
          }) {}
    engine::Vector2 Offset() const { return material->GetTextureOffset("_BaseMap"); }

    std::shared_ptr<engine::Material> material;
    BeltTextureScroll* scroll = nullptr;
    // Must stay the last member: its constructor runs the callback that fills material and scroll,
    // which have to be initialized before that.
    TestWorld world;
};
}  // namespace

TEST(BeltTextureScroll, RunsAtAConstantSpeedStopsWhereItIsAtZeroAndRunsOnFromThere) {
    Belt b;
    // Building the world already ran a frame, so the offset is put back to zero before measuring.
    b.material->SetTextureOffset("_BaseMap", {0, 0});
    b.world.Frames(64);  // one second
    EXPECT_NEAR(b.Offset().x, 0.25f, 1e-5f);
    EXPECT_EQ(b.Offset().y, 0);
    b.scroll->SetSpeed(0);
    b.world.Frames(64);
    EXPECT_NEAR(b.Offset().x, 0.25f, 1e-5f);
    b.scroll->SetSpeed(1);
    b.world.Frames(32);
    // Half a second more at 0.25: 0.25 + 0.125.
    EXPECT_NEAR(b.Offset().x, 0.375f, 1e-5f);
}

TEST(BeltTextureScroll, TheOffsetStaysWithinOneTextureLengthBothWays) {
    Belt b;
    b.scroll->textureSpeed = 0.75f;
    b.material->SetTextureOffset("_BaseMap", {0, 0});
    b.world.Frames(64 * 10);
    EXPECT_GE(b.Offset().x, 0);
    EXPECT_LT(b.Offset().x, 1);
    EXPECT_NEAR(b.Offset().x, 0.5f, 1e-3f);  // 7.5 lengths
    // From y = 0, one second gives -0.75, which wraps to 0.25.
    b.scroll->textureForward = {0, -1};
    b.world.Frames(64);
    EXPECT_GE(b.Offset().y, 0);
    EXPECT_LT(b.Offset().y, 1);
    EXPECT_NEAR(b.Offset().y, 0.25f, 1e-3f);
}
