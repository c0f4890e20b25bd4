/*
 * Checks when an asynchronous scene load takes effect and how its operation reports that. A
 * component asks for the load from its Update, as a loading scene would, and the operation is read
 * inside the frame and again after it. Asked for during a frame, the load is carried out when that
 * frame ends; asked for outside one, it is complete on return.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"

using engine::Component;
using engine::LoadSceneMode;
using engine::Scene;

namespace {

// Exists only in the scene to be loaded, so finding one proves that the scene was built.
struct Marker : Component {};

// Asks for a load from inside a frame (the way a loading scene does) and keeps the operation.
struct AsksForLoad : Component {
    int index = 1;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<engine::AsyncOperation> operation;
    // Outlives this component, which a single-mode load destroys.
    std::shared_ptr<engine::AsyncOperation>* kept = nullptr;
    bool doneInsideTheFrame = false;
    void Update() override {
        // Asks once only; after an additive or refused load this component lives on and would
        // otherwise ask again in every frame.
        if (operation) return;
        operation = application().scenes().LoadSceneAsync(index, mode);
        doneInsideTheFrame = operation->isDone;
        if (kept) *kept = operation;
    }
};

// The scene builder captures this, and the asker stores the address of kept, so a fixture must
// stay where it was constructed. "Loading" has index 0 and "Game" index 1.
struct Fixture {
    engine::Application app;
    AsksForLoad* asker = nullptr;
    std::shared_ptr<engine::AsyncOperation> kept;
    explicit Fixture(int index, LoadSceneMode mode = LoadSceneMode::Single) {
        app.scenes().AddScene("Loading", [this, index, mode](Scene& s) {
            asker = &s.CreateGameObject("Asker").AddComponent<AsksForLoad>();
            asker->index = index;
            asker->mode = mode;
            asker->kept = &kept;
        });
        app.scenes().AddScene("Game",
                              [](Scene& s) { s.CreateGameObject("Game").AddComponent<Marker>(); });
        app.scenes().LoadScene(0);
    }
};

}  // namespace

TEST(LoadSceneAsync, IsDoneAtTheEndOfTheFrameOnceTheNewSceneHasTakenOver) {
    Fixture f(1);
    engine::Ref<AsksForLoad> asker(f.asker);
    f.app.Step(0.1);
    EXPECT_FALSE(asker);  // destroyed with the loading scene
    ASSERT_NE(f.kept, nullptr);
    EXPECT_TRUE(f.kept->isDone);
    EXPECT_EQ(f.app.scenes().GetActiveScene()->name(), "Game");
    EXPECT_NE(f.app.FindObjectOfType<Marker>(), nullptr);
}

TEST(LoadSceneAsync, ReportsDoneOnlyAfterTheFrameThatAskedEnds) {
    // An additive load keeps the asker alive, so its fields can be read directly after the frame.
    Fixture f(1, LoadSceneMode::Additive);
    f.app.Step(0.1);
    ASSERT_NE(f.asker->operation, nullptr);
    EXPECT_FALSE(f.asker->doneInsideTheFrame);
    EXPECT_TRUE(f.asker->operation->isDone);
    EXPECT_FALSE(f.asker->operation->refused);
    EXPECT_FLOAT_EQ(f.asker->operation->progress, 1);
    EXPECT_NE(f.app.FindObjectOfType<Marker>(), nullptr);
}

TEST(LoadSceneAsync, OutsideAFrameLoadsAtOnceAndIsDone) {
    engine::Application app;
    app.scenes().AddScene("Only", [](Scene& s) { s.CreateGameObject("A").AddComponent<Marker>(); });
    auto operation = app.scenes().LoadSceneAsync(0);
    EXPECT_TRUE(operation->isDone);
    EXPECT_NE(app.FindObjectOfType<Marker>(), nullptr);
}

TEST(LoadSceneAsync, AnIndexNotInTheListIsRefusedLoggedAndNeverDone) {
    // With two scenes listed, 2 is the first index past the end.
    for (int index : {-1, 2, 99}) {
        SCOPED_TRACE(index);
        Fixture f(index);
        f.app.StepFrames(5, 0.1);
        ASSERT_NE(f.asker->operation, nullptr);
        EXPECT_TRUE(f.asker->operation->refused);
        EXPECT_FALSE(f.asker->operation->isDone);
        EXPECT_EQ(f.app.scenes().GetActiveScene()->name(), "Loading");
        EXPECT_TRUE(f.app.log().Contains(
            engine::LogLevel::Error,
            "Scene number " + std::to_string(index) + " is not in the scene list."));
    }
}
