#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/testing/RecordingRenderBackend.h"
#include "game/loading/ShaderVariantPreloader.h"
#include "game/loading/StartFPS.h"
#include "tests/support/TestWorld.h"

using engine::Scene;
using engine::ShaderProgram;
using testing_support::TestWorld;

TEST(StartFPS, AsksForSixtyFramesASecondOnItsFirstFrame) {
    TestWorld world([](Scene& s) { s.CreateGameObject("Fps").AddComponent<game::StartFPS>(); }, {},
                    false);
    EXPECT_EQ(world.app().TargetFrameRate(), -1);
    world.Frame();
    EXPECT_EQ(world.app().TargetFrameRate(), 60);
}

TEST(ShaderVariantPreloader, WarmsUpItsTargetOnTheFirstFrameOnlyWhenAskedTo) {
    for (bool warmupOnStart : {true, false}) {
        SCOPED_TRACE(warmupOnStart);
        auto backend = std::make_shared<engine::RecordingRenderBackend>();
        TestWorld world(
            [&](Scene& s) {
                s.application().Provide<engine::RenderBackend>(backend);
                auto& preloader =
                    s.CreateGameObject("Shaders").AddComponent<game::ShaderVariantPreloader>();
                preloader.target = {ShaderProgram::Lit, ShaderProgram::Overlay};
                preloader.warmupOnStart = warmupOnStart;
            },
            {}, false);
        EXPECT_FALSE(backend->IsCompiled(ShaderProgram::Lit));
        world.Frame();
        EXPECT_EQ(backend->IsCompiled(ShaderProgram::Lit), warmupOnStart);
        EXPECT_EQ(backend->IsCompiled(ShaderProgram::Overlay), warmupOnStart);
        EXPECT_FALSE(backend->IsCompiled(ShaderProgram::Sky));
    }
}
