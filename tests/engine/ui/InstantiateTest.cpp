/*
 * Builds a template object in a test world, copies it with Instantiate and compares the copy's
 * fields, hierarchy and references with the template's. Copying goes in two steps for components
 * that hold pointers: CopyTo duplicates the fields, then RemapReferences swaps pointers into the
 * template's tree for their counterparts in the copy. The Badge component records what it sees in
 * Awake, which shows that the swap is finished before Awake runs.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Text;
using testing_support::TestWorld;

namespace {

// Points at a label inside its own tree and at a counter outside it, and notes in Awake what
// it points at.
class Badge : public engine::Component, public engine::Copyable {
public:
    Text* label = nullptr;
    Text* counter = nullptr;
    Text* labelSeenInAwake = nullptr;

    // The pointers are copied as they are, so right after this call label still points into the
    // template's tree. labelSeenInAwake is left out, so in the copy it stays null until its own
    // Awake runs.
    engine::Component& CopyTo(GameObject& target) const override {
        Badge& copy = target.AddComponent<Badge>();
        copy.label = label;
        copy.counter = counter;
        return copy;
    }
    // Every pointer goes through the map, without sorting inside from outside here: Map returns
    // the copied counterpart if there is one and otherwise the pointer it was given.
    void RemapReferences(const engine::CopyMap& map) override {
        label = map.Map(label);
        counter = map.Map(counter);
    }

protected:
    void Awake() override { labelSeenInAwake = label; }
};

// Lacks the Copyable base, so it offers no CopyTo.
class NotCopyable : public engine::Component {};

}  // namespace

TEST(Instantiate, CopiesTheTreeWithItsFieldsAndPointsItsReferencesIntoTheCopy) {
    GameObject* templ = nullptr;
    Text* counter = nullptr;
    GameObject* pool = nullptr;
    TestWorld world([&](engine::Scene& s) {
        // Created outside the template's tree, so the map has no counterpart for it.
        counter = &s.CreateGameObject("Counter").AddComponent<Text>();
        templ = &s.CreateGameObject("Badge");
        templ->AddComponent<engine::RectTransform>().sizeDelta = {300, 80};
        // The values set here and below serve as markers: a field forgotten in copying would show
        // up in the comparisons.
        templ->AddComponent<engine::Image>().cornerRadius = 24;
        GameObject& labelObject = s.CreateGameObject("Label", templ);
        labelObject.transform().SetLocalScale({2, 2, 2});
        Text& label = labelObject.AddComponent<Text>();
        label.SetText("$ 5");
        label.fontSize = 44;
        label.bold = true;
        label.raycastTarget = false;
        Badge& badge = templ->AddComponent<Badge>();
        badge.label = &label;
        badge.counter = counter;
        // The copy takes over the inactive state, which holds back its Awake until the test
        // activates it.
        templ->SetActive(false);
        pool = &s.CreateGameObject("Pool");
    });
    GameObject& copy = engine::Instantiate(*templ, pool);

    EXPECT_EQ(copy.name(), "Badge");
    EXPECT_EQ(copy.transform().parent(), &pool->transform());
    EXPECT_FALSE(copy.activeSelf()) << "inactive like its original";
    EXPECT_EQ(copy.GetComponent<engine::RectTransform>()->sizeDelta, (engine::Vector2{300, 80}));
    EXPECT_EQ(copy.GetComponent<engine::Image>()->cornerRadius, 24);
    // An assertion that ends the test, because the next line takes the first child.
    ASSERT_EQ(copy.transform().children().size(), 1u);
    GameObject& labelCopy = copy.transform().children()[0]->gameObject();
    EXPECT_EQ(labelCopy.transform().localScale(), (engine::Vector3{2, 2, 2}));
    const Text* textCopy = labelCopy.GetComponent<Text>();
    ASSERT_NE(textCopy, nullptr);
    EXPECT_EQ(textCopy->text(), "$ 5");
    EXPECT_EQ(textCopy->fontSize, 44);
    EXPECT_TRUE(textCopy->bold);
    EXPECT_FALSE(textCopy->raycastTarget);

    Badge* badge = copy.GetComponent<Badge>();
    EXPECT_EQ(badge->label, textCopy) << "inside the tree: the copy's own";
    EXPECT_EQ(badge->counter, counter) << "outside the tree: unchanged";
    copy.SetActive(true);
    // Had Awake run between CopyTo and RemapReferences, this would be the template's label.
    EXPECT_EQ(badge->labelSeenInAwake, textCopy) << "Awake ran on the finished copy";
}

TEST(Instantiate, AComponentThatCannotBeCopiedIsLeftOutWithAWarning) {
    GameObject* templ = nullptr;
    TestWorld world([&](engine::Scene& s) {
        templ = &s.CreateGameObject("Thing");
        templ->AddComponent<NotCopyable>();
        templ->AddComponent<Text>();
    });
    // One component that cannot be copied does not stop the rest: the Text added after it still
    // arrives. A null parent is allowed, and the copy is active at once.
    GameObject& copy = engine::Instantiate(*templ, nullptr);
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_EQ(copy.GetComponent<NotCopyable>(), nullptr);
    EXPECT_NE(copy.GetComponent<Text>(), nullptr);
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, "cannot be copied"));
}
