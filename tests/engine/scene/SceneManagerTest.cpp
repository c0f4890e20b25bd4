/*
 * Exercises the scene manager through a whole Application: scenes are registered with a name and a
 * builder callback, then loaded by name or by index in the order of adding. Loading runs the
 * builder, which fills the new scene, and the tests keep pointers from it to check later what was
 * destroyed. A load asked for from Update has to be done by the time Step returns. The last test
 * looks at type lookup, which skips inactive objects.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/scene/TypeName.h"
#include "tests/support/TestWorld.h"

using engine::Component;
using engine::Scene;

namespace {

struct Marker : Component {
    int id = 0;
};
struct Other : Component {};

}  // namespace

TEST(SceneManager, SingleLoadDestroysTheOldSceneButKeepsObjectsMarkedToSurvive) {
    engine::Application app;
    Marker* survivor = nullptr;
    Marker* doomed = nullptr;
    // The builder runs within LoadScene("First"), so both pointers are set by the time survivor is
    // used below.
    app.scenes().AddScene("First", [&](Scene& s) {
        survivor = &s.CreateGameObject("Survivor").AddComponent<Marker>();
        doomed = &s.CreateGameObject("Doomed").AddComponent<Marker>();
    });
    app.scenes().AddScene(
        "Second", [](Scene& s) { s.CreateGameObject("New").AddComponent<Marker>().id = 2; });
    app.scenes().LoadScene("First");
    app.scenes().DontDestroyOnLoad(survivor->gameObject());
    // The Refs are taken while both components are alive, so they can tell later which one was
    // destroyed; the raw doomed pointer must not be followed after the second load.
    engine::Ref<Marker> survivorRef(survivor), doomedRef(doomed);

    app.Step(0.1);
    // Index 1 is "Second", the scene added after "First" at index 0.
    app.scenes().LoadScene(1);
    EXPECT_TRUE(survivorRef);
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(app.scenes().GetActiveScene()->name(), "Second");
    EXPECT_EQ(&survivor->gameObject().scene(), &app.scenes().PersistentScene());
    auto all = app.FindObjectsOfType<Marker>();
    // One Marker is the survivor in the persistent scene and the other is the one "Second"
    // created, so the search covers both scenes.
    ASSERT_EQ(all.size(), 2u);
}

TEST(SceneManager, LoadAskedForDuringAFrameHappensAtItsEnd) {
    engine::Application app;
    struct Loader : Component {
        void Update() override { application().scenes().LoadScene(1); }
    };
    app.scenes().AddScene("A", [](Scene& s) { s.CreateGameObject("L").AddComponent<Loader>(); });
    app.scenes().AddScene("B", [](Scene&) {});
    app.scenes().LoadScene(0);
    app.Step(0.1);
    EXPECT_EQ(app.scenes().GetActiveScene()->name(), "B");
    // Scene B creates nothing, so finding no Loader shows that the objects of scene A went with
    // it.
    EXPECT_EQ(app.FindObjectOfType<Loader>(), nullptr);
}

TEST(SceneManager, UnknownSceneIsLoggedAndNothingChanges) {
    engine::Application app;
    app.scenes().AddScene("A", [](Scene&) {});
    app.scenes().LoadScene(0);
    app.scenes().LoadScene("Missing");
    // Only index 0 exists, so 7 is out of range and must leave "A" active as well.
    app.scenes().LoadScene(7);
    EXPECT_EQ(app.scenes().GetActiveScene()->name(), "A");
    EXPECT_TRUE(app.log().Contains(engine::LogLevel::Error, "'Missing' is not in the scene list"));
}

TEST(SceneManager, FindObjectsOfTypeGivesActiveObjectsInCreationOrder) {
    std::vector<Marker*> made;
    testing_support::TestWorld world([&](Scene& s) {
        for (int i = 0; i < 4; ++i) {
            auto& m = s.CreateGameObject("M" + std::to_string(i)).AddComponent<Marker>();
            m.id = i;
            made.push_back(&m);
        }
        s.CreateGameObject("X").AddComponent<Other>();
        // Switching off the object with id 2 leaves ids 0, 1 and 3 for the search below.
        made[2]->gameObject().SetActive(false);
    });
    auto found = world.app().FindObjectsOfType<Marker>();
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0]->id, 0);
    EXPECT_EQ(found[1]->id, 1);
    EXPECT_EQ(found[2]->id, 3);
    EXPECT_EQ(world.app().FindObjectOfType<Other>()->TypeName(), "Other");
    EXPECT_EQ(engine::TypeNameOf<Marker>(), "Marker");
}
