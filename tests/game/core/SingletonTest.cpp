/*
 * Tests how a singleton component is found, created and lost, with a fresh test world for each
 * case. Reading Instance() is what triggers creation, so a test sets up the scene first, reads,
 * and then counts objects by name to see whether one was made.
 */
#include <gtest/gtest.h>

#include "game/core/Singleton.h"
#include "tests/support/TestWorld.h"

using engine::Scene;
using testing_support::TestWorld;

namespace {

struct Radio : game::Singleton<Radio> {
    // A second read that woke the component again would raise this to 2.
    int awakes = 0;
    void Awake() override { ++awakes; }
};
struct Lamp : game::Singleton<Lamp> {};

// Covers the persistent scene too, where the created object lives.
std::size_t ObjectsNamed(engine::Application& app, const std::string& name) {
    std::size_t n = 0;
    for (const auto& scene : app.scenes().loadedScenes())
        for (const auto& object : scene->objects()) n += object->name() == name;
    return n;
}

}  // namespace

TEST(Singleton, WithoutAComponentInTheSceneTheFirstReadCreatesExactlyOneSurvivingObject) {
    TestWorld world([](Scene&) {});
    Radio* first = Radio::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Radio::Instance(), first);
    EXPECT_EQ(first->awakes, 1);
    EXPECT_EQ(first->gameObject().name(), "Radio (Singleton)");
    EXPECT_EQ(ObjectsNamed(world.app(), "Radio (Singleton)"), 1u);
    EXPECT_EQ(&first->gameObject().scene(), &world.app().scenes().PersistentScene());
}

TEST(Singleton, TheSceneOwnComponentIsReturnedAndNothingIsCreated) {
    Radio* placed = nullptr;
    TestWorld world(
        [&](Scene& s) { placed = &s.CreateGameObject("Placed").AddComponent<Radio>(); });
    EXPECT_EQ(Radio::Instance(), placed);
    EXPECT_EQ(ObjectsNamed(world.app(), "Radio (Singleton)"), 0u);
    EXPECT_EQ(&placed->gameObject().scene(), &world.scene());
}

TEST(Singleton, AfterQuitOrDestructionEveryReadWarnsAndReturnsNoneForThatTypeOnly) {
    const struct {
        const char* name;
        bool quit;
    } cases[] = {{"quit", true}, {"destroyed", false}};
    for (const auto& c : cases) {
        TestWorld world([](Scene&) {});
        Radio* radio = Radio::Instance();
        // Read before the loss, so the last check can tell the surviving instance from a newly
        // created one.
        Lamp* lamp = Lamp::Instance();
        if (c.quit) {
            world.app().Quit();
        } else {
            world.app().Destroy(radio->gameObject());
        }
        EXPECT_EQ(Radio::Instance(), nullptr) << c.name;
        // The second read shows that a first null does not lead to a replacement being created.
        EXPECT_EQ(Radio::Instance(), nullptr) << c.name;
        EXPECT_TRUE(
            world.log().Contains(engine::LogLevel::Warning,
                                 "[Singleton] Instance 'Radio' already destroyed. Returning null."))
            << c.name;
        if (!c.quit) {
            EXPECT_EQ(Lamp::Instance(), lamp);
        }
    }
}
