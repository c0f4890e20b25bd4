/*
 * Builds small scenes whose root object carries an authored active flag, and checks that the flag
 * is applied once at creation. Ticker components write to a journal on each update, which shows
 * whether the object and its child really run.
 */
#include <gtest/gtest.h>

#include "game/animation/SceneObject_Extentions.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestWorld.h"

using engine::Scene;
using game::SceneObject_Extentions;
using testing_support::Journal;
using testing_support::TestWorld;

namespace {

class Ticker : public engine::Component {
public:
    explicit Ticker(Journal& j) : journal(j) {}
    Journal& journal;

protected:
    void Update() override { journal.Add(gameObject().name() + " ticks"); }
};

}  // namespace

TEST(SceneObject_Extentions, SetsItsObjectToTheAuthoredActiveStateAtCreation) {
    for (bool active : {true, false}) {
        // Declared before the world because the tickers hold a reference to it and must not
        // outlive it.
        Journal journal;
        SceneObject_Extentions* extension = nullptr;
        engine::GameObject* child = nullptr;
        TestWorld world([&](Scene& s) {
            auto& ghost = s.CreateGameObject("Ghost");
            extension = &ghost.AddComponent<SceneObject_Extentions>();
            // Setting the flag after AddComponent is early enough, since it is applied after the
            // scene callback has filled it in.
            extension->awakeSceneObjectActive = active;
            ghost.AddComponent<Ticker>(journal);
            child = &s.CreateGameObject("Part", &ghost);
            child->AddComponent<Ticker>(journal);
        });
        world.Frame();
        EXPECT_EQ(extension->go.get(), &extension->gameObject());
        EXPECT_EQ(extension->gameObject().activeSelf(), active);
        EXPECT_EQ(child->activeInHierarchy(), active);
        // Two ticks: one from the frame run while the world was built, one from Frame above.
        EXPECT_EQ(journal.Count("Ghost ticks"), active ? 2u : 0u) << active;
        EXPECT_EQ(journal.Count("Part ticks"), active ? 2u : 0u) << active;
    }
}

TEST(SceneObject_Extentions, AnObjectHiddenAtCreationComesBackWhenActivatedAndStaysUp) {
    Journal journal;
    engine::GameObject* ghost = nullptr;
    TestWorld world([&](Scene& s) {
        ghost = &s.CreateGameObject("Ghost");
        ghost->AddComponent<SceneObject_Extentions>().awakeSceneObjectActive = false;
        ghost->AddComponent<Ticker>(journal);
    });
    ghost->SetActive(true);
    world.Frame();
    EXPECT_TRUE(ghost->activeSelf());  // creation runs once: activating again does not re-hide
    // Hidden during the first frame, the object ticks just in the one after SetActive.
    EXPECT_EQ(journal.Count("Ghost ticks"), 1u);
}
