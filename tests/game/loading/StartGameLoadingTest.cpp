/*
 * Tests the component that starts analytics, waits a fifth of a second and then asks for the game
 * scene. Loading puts it in the world's scene 0 and registers a small game scene as number 1.
 * Normally the load removes the loader together with its scene, so the tests watch it through a
 * Ref. Keeping it alive is needed to see the completion event, which comes after the new scene has
 * taken over.
 */
#include <gtest/gtest.h>

#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"
#include "game/loading/StartGameLoading.h"
#include "tests/support/TestWorld.h"

using engine::Scene;
using game::StartGameLoading;
using testing_support::TestWorld;

namespace {

struct GameMarker : engine::Component {};

// The loading scene is the test world's scene 0; scene 1 is a small game scene.
struct Loading {
    // Declared before the world, whose builder sets it during construction. After a normal load
    // the object is gone and this pointer dangles, so it is used afterwards only when the loader
    // was kept.
    StartGameLoading* loader = nullptr;
    TestWorld world;

    explicit Loading(int gameSceneID, bool keepLoader = false)
        : world(
              [this, gameSceneID, keepLoader](Scene& s) {
                  auto& object = s.CreateGameObject("Loader");
                  loader = &object.AddComponent<StartGameLoading>();
                  loader->gameSceneID = gameSceneID;
              },
              {}, false) {
        // Scene 1 can still be added after the world was built, because the loader does not ask
        // for it until 0.2 s of frames have run.
        world.app().scenes().AddScene(
            "Game", [](Scene& s) { s.CreateGameObject("Game").AddComponent<GameMarker>(); });
        // Created by now: moving it keeps its routine and takes it out of the single load.
        if (keepLoader) world.app().scenes().DontDestroyOnLoad(loader->gameObject());
    }
    std::string Active() { return world.app().scenes().GetActiveScene()->name(); }
};

}  // namespace

TEST(StartGameLoading, RequestsTheGameSceneAfterAFifthOfASecondNotAtOnce) {
    Loading loading(1);
    engine::Ref<StartGameLoading> loader(loading.loader);
    // Frames of 1/64 s: the twelfth ends at 0.1875 s, the thirteenth at 0.203 s.
    loading.world.Frames(12);
    EXPECT_EQ(loading.Active(), "TestScene");
    ASSERT_TRUE(loader);
    EXPECT_EQ(loader->loadOperation(), nullptr);
    loading.world.Frame();
    EXPECT_EQ(loading.Active(), "Game");
    EXPECT_FALSE(loader);  // the single-mode load took the loading scene with it
    EXPECT_NE(loading.world.app().FindObjectOfType<GameMarker>(), nullptr);
}

TEST(StartGameLoading, ASceneNumberNotInTheListLeavesTheLoadingSceneOnScreen) {
    // The list holds numbers 0 and 1, so 2 is the first number past its end and -1 lies before its
    // start.
    for (int id : {2, -1}) {
        SCOPED_TRACE(id);
        Loading loading(id);
        engine::Ref<StartGameLoading> loader(loading.loader);
        loading.world.Seconds(2);
        EXPECT_EQ(loading.Active(), "TestScene");
        ASSERT_TRUE(loader);
        ASSERT_NE(loader->loadOperation(), nullptr);
        EXPECT_TRUE(loader->loadOperation()->refused);
        // A refused operation never becomes done, so code that waits for isDone alone would wait
        // forever. The refused flag tells the two cases apart.
        EXPECT_FALSE(loader->loadOperation()->isDone);
        EXPECT_TRUE(loading.world.log().Contains(
            engine::LogLevel::Error,
            "Scene number " + std::to_string(id) + " is not in the scene list."));
        EXPECT_EQ(loading.world.app().FindObjectOfType<GameMarker>(), nullptr);
    }
}

TEST(StartGameLoading, StartsTheAnalyticsServiceOnItsFirstFrame) {
    Loading loading(1);
    EXPECT_TRUE(loading.world.analytics().log.empty());  // created, no frame yet
    loading.world.Frame();
    EXPECT_EQ(loading.world.analytics().log, std::vector<std::string>{"init"});
}

TEST(StartGameLoading, OnLoadCompletedFiresOnceAfterTheGameSceneTookOverWhenTheLoaderSurvives) {
    Loading loading(1, true);
    std::vector<std::string> seen;
    // The listener notes the active scene at the moment of the call. A single "Game" entry thus
    // proves both that the event came once and that it came after the switch.
    loading.loader->onLoadCompleted.AddListener([&] { seen.push_back(loading.Active()); });
    loading.world.Seconds(1);
    EXPECT_EQ(seen, std::vector<std::string>{"Game"});
}
