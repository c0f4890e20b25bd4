/*
 * Looks up an object's interface components through InterfaceNodes, changes the object's component
 * list and looks again. Find must notice each change, even one that leaves the number of
 * components the same. The test calls Find after every change instead of reading on from an
 * earlier result.
 */
#include <gtest/gtest.h>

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
    const auto& first = nodes.Find(*object);
    EXPECT_NE(first.rect, nullptr);
    EXPECT_EQ(first.canvas, nullptr);
    ASSERT_EQ(first.graphics.size(), 1u);
    engine::Image* image = object->GetComponent<engine::Image>();
    EXPECT_EQ(first.graphics[0], image);

    // Swapped for another graphic between two looks: same count, other components.
    world.app().Destroy(*image);
    // One graphic leaves and one arrives, so comparing list lengths would miss the swap and leave
    // a pointer to the destroyed image.
    auto& label = object->AddComponent<engine::Text>();
    const auto& swapped = nodes.Find(*object);
    ASSERT_EQ(swapped.graphics.size(), 1u);
    EXPECT_EQ(swapped.graphics[0], &label);

    object->AddComponent<engine::Canvas>();
    auto& second = object->AddComponent<engine::Image>();
    const auto& grown = nodes.Find(*object);
    EXPECT_NE(grown.canvas, nullptr);
    // The canvas is reported in its own field and not among the graphics, so the list holds the
    // label and then the new image.
    ASSERT_EQ(grown.graphics.size(), 2u);
    EXPECT_EQ(grown.graphics[1], &second) << "in component order";
}
