/*
 * Checks the table that remembers which rectangle, canvas and graphics an object has. The first
 * test changes one object's components between lookups and expects the next lookup to show the new
 * list. The second fills the table with many objects, then makes it forget some and looks them all
 * up again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceNodes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::InterfaceNodes;
using testing_support::TestWorld;

TEST(InterfaceNodes, AnObjectsComponentsAreFoundAgainWheneverItsListChanges) {
    GameObject* object = nullptr;
    TestWorld world([&](engine::Scene& s) {
        object = &s.CreateGameObject("Panel");
        object->AddComponent<engine::RectTransform>();
        object->AddComponent<engine::Image>();
    });
    InterfaceNodes& nodes = InterfaceNodes::Of(world.app());
    // This is a reference into the table, so it is checked before the components change.
    const auto& first = nodes.Find(*object);
    EXPECT_NE(first.rect, nullptr);
    EXPECT_EQ(first.canvas, nullptr);
    ASSERT_EQ(first.graphics.size(), 1u);
    engine::Image* image = object->GetComponent<engine::Image>();
    EXPECT_EQ(first.graphics[0], image);

    // Swapped for another graphic between two looks: same count, other components.
    world.app().Destroy(*image);
    // No frame runs after the destroy, so the next lookup must already leave the old image out.
    auto& label = object->AddComponent<engine::Text>();
    const auto& swapped = nodes.Find(*object);
    ASSERT_EQ(swapped.graphics.size(), 1u);
    EXPECT_EQ(swapped.graphics[0], &label);

    object->AddComponent<engine::Canvas>();
    auto& second = object->AddComponent<engine::Image>();
    const auto& grown = nodes.Find(*object);
    EXPECT_NE(grown.canvas, nullptr);
    ASSERT_EQ(grown.graphics.size(), 2u);
    EXPECT_EQ(grown.graphics[1], &second) << "in component order";
}

TEST(InterfaceNodes, ManyObjectsEachKeepTheirOwnNodeAsTheTableGrowsAndForgets) {
    std::vector<GameObject*> objects;
    TestWorld world([&](engine::Scene& s) {
        for (int i = 0; i < 300; ++i) {
            GameObject& o = s.CreateGameObject("Row");
            o.AddComponent<engine::RectTransform>();
            // Odd rows get an image and even ones do not, so a row's graphic count equals i % 2: 0
            // for row 4, 1 for row 5.
            if (i % 2) o.AddComponent<engine::Image>();
            objects.push_back(&o);
        }
    });
    InterfaceNodes& nodes = InterfaceNodes::Of(world.app());
    // A node found first stays good while the others are added after it.
    const engine::InterfaceNode& firstNode = nodes.Find(*objects[0]);
    for (GameObject* o : objects) nodes.Find(*o);
    EXPECT_EQ(firstNode.rect, objects[0]->GetComponent<engine::RectTransform>());
    // Only the even rows are asked about again, so forgetting drops the odd ones.
    nodes.DropUnused();
    for (std::size_t i = 0; i < objects.size(); i += 2) nodes.Find(*objects[i]);
    nodes.DropUnused();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // A forgotten odd row is built anew here and must match its object as well as a kept one
        // does.
        const engine::InterfaceNode& node = nodes.Find(*objects[i]);
        EXPECT_EQ(node.rect, objects[i]->GetComponent<engine::RectTransform>()) << i;
        EXPECT_EQ(node.graphics.size(), i % 2) << i;
    }
}
