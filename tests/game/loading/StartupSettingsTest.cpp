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
    // The application reports -1 as long as nothing has asked for a frame rate.
    EXPECT_EQ(world.app().TargetFrameRate(), -1);
    world.Frame();
    EXPECT_EQ(world.app().TargetFrameRate(), 60);
}

// The loading scene's first frame draws before anything else is sent to compile; from the
// next frame on the preloader asks without waiting until the device has every program ready.
TEST(ShaderVariantPreloader, WarmsItsTargetBehindTheFirstFrameWithoutWaiting) {
    struct Case {
        bool warmupOnStart;
        int asksToCompile;  // how long the device takes, in asks
        int framesToWarm;   // the frame after which every target program is ready; 0: never
    };
    for (const Case c : {Case{true, 0, 2}, Case{true, 3, 5}, Case{false, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.warmupOnStart << " " << c.asksToCompile);
        auto backend = std::make_shared<engine::RecordingRenderBackend>();
        backend->asksToCompile = c.asksToCompile;
        game::ShaderVariantPreloader* preloader = nullptr;
        TestWorld world(
            [&](Scene& s) {
                s.application().Provide<engine::RenderBackend>(backend);
                preloader =
                    &s.CreateGameObject("Shaders").AddComponent<game::ShaderVariantPreloader>();
                preloader->target = {ShaderProgram::Lit, ShaderProgram::Overlay};
                preloader->warmupOnStart = c.warmupOnStart;
            },
            {}, false);
        world.Frame();
        EXPECT_EQ(backend->Asks(ShaderProgram::Lit), 0) << "asked before the first frame drew";
        for (int frame = 2; frame <= 6; ++frame) {
            world.Frame();
            const bool ready = c.framesToWarm && frame >= c.framesToWarm;
            EXPECT_EQ(backend->IsCompiled(ShaderProgram::Lit), ready) << "after frame " << frame;
            EXPECT_EQ(backend->IsCompiled(ShaderProgram::Overlay), ready)
                << "after frame " << frame;
            EXPECT_EQ(preloader->IsWarm(), ready || !c.warmupOnStart) << "after frame " << frame;
        }
        // Asked no more once ready, and never about what it was not given.
        EXPECT_EQ(backend->Asks(ShaderProgram::Lit), c.warmupOnStart ? c.asksToCompile + 1 : 0);
        EXPECT_FALSE(backend->IsCompiled(ShaderProgram::Sky));
    }
}
