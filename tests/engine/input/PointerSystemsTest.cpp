/*
 * Follows pointer presses from a script to the objects that answer them, world colliders and an
 * interface panel alike. Build sets up the scene, ScreenPointOf turns an object into a place to
 * press, Play runs the frames, and the journal filled by Record's triggers is compared with the
 * expected events. The order matters: Build comes first, because screen points need its camera,
 * and the script is written after that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/EventTrigger.h"
#include "engine/input/Input.h"
#include "engine/input/PointerSystems.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestWorld.h"

using engine::EventTriggerType;
using engine::GameObject;
using engine::Input;
using engine::Vector2;
using engine::Vector3;
using testing_support::Journal;
using testing_support::TestWorld;
using Entries = std::vector<std::string>;

namespace {

// Journals the pointer events that reach an object as "Name.Down", "Name.Up", "Name.Click".
void Record(GameObject& object, Journal& journal) {
    // The callbacks outlive this call, so they hold their own copy of the name. The journal is
    // held by reference and must outlive the object.
    auto& trigger = object.AddComponent<engine::EventTrigger>();
    const std::string name = object.name();
    trigger.Add(EventTriggerType::PointerDown,
                [&journal, name](const auto&) { journal.Add(name + ".Down"); });
    trigger.Add(EventTriggerType::PointerUp,
                [&journal, name](const auto&) { journal.Add(name + ".Up"); });
    trigger.Add(EventTriggerType::PointerClick,
                [&journal, name](const auto&) { journal.Add(name + ".Click"); });
}

GameObject& AddBox(engine::Scene& s, const char* name, Vector3 position) {
    GameObject& object = s.CreateGameObject(name);
    object.transform().SetPosition(position);
    object.AddComponent<engine::BoxCollider>();
    return object;
}

// Two machines side by side in front of a camera at the origin, and, when asked for, an
// interface panel over the left one. The pointer is played by a script at 60 frames a second.
class PointerSystemsTest : public testing::Test {
protected:
    // Hands the current script to the Input, so a test that wants a new script must replace it
    // before calling this.
    void Build(bool withPanel, bool panelTakesPointer = true) {
        world = std::make_unique<TestWorld>(
            [&](engine::Scene& s) {
                // A fixed size gives the tests' literal points a meaning: x 640 is the middle
                // column and the edge of the panel.
                engine::Screen::SetSize(1280, 720);
                s.CreateGameObject("Camera").AddComponent<engine::Camera>();
                Record(AddBox(s, "Left", {-2, 0, 10}), journal);
                Record(AddBox(s, "Right", {2, 0, 10}), journal);
                // Crane holds the trigger but no collider, and its child Boom the collider but no
                // trigger, so an event on Boom has to climb to the parent.
                GameObject& parent = s.CreateGameObject("Crane");
                Record(parent, journal);
                GameObject& part = AddBox(s, "Boom", {0, 3, 10});
                part.transform().SetParent(&parent.transform());
                if (withPanel) {
                    GameObject& canvas = s.CreateGameObject("Canvas");
                    canvas.AddComponent<engine::Canvas>().scaleMode =
                        engine::Canvas::ScaleMode::ConstantPixelSize;
                    GameObject& panel = s.CreateGameObject("Panel", &canvas);
                    auto& rect = panel.AddComponent<engine::RectTransform>();
                    rect.SetAnchors({0, 0}, {0.5f, 1});  // the left half of the screen
                    // With no size added, the rectangle is exactly the area between its anchors.
                    rect.sizeDelta = {0, 0};
                    panel.AddComponent<engine::Image>().raycastTarget = panelTakesPointer;
                    Record(panel, journal);
                }
            },
            testing_support::WorldProcess{}, false);
        engine::InstallPointerSystems(world->app());
        Input::Of(world->app()).SetPointerSource(script);
        world->Frame();
    }
    // Projects the object's position through the main camera, whether or not a panel covers it. An
    // unknown name fails the test without stopping it and gives {0, 0}, since a function that
    // returns a value cannot use a fatal assertion.
    Vector2 ScreenPointOf(const char* name) {
        for (const auto& o : world->scene().objects())
            if (o->name() == name) {
                const Vector3 p =
                    engine::Camera::main()->WorldToScreenPoint(o->transform().position());
                return {p.x, p.y};
            }
        ADD_FAILURE() << "no object " << name;
        return {};
    }
    // The default is 60 frames, one second, which is longer than any script played with it here.
    void Play(double seconds = 1.0) { world->Frames(static_cast<int>(seconds * 60), 1.0 / 60); }

    // Declared before world, so it is destroyed after it: the triggers in the world refer to this
    // journal.
    Journal journal;
    std::shared_ptr<engine::ScriptedPointer> script = std::make_shared<engine::ScriptedPointer>();
    std::unique_ptr<TestWorld> world;
};

}  // namespace

// Down and Up both go to the object that was pressed, wherever the release happens. Click is added
// only if the release is over that same object, and a press on nothing gives no events even when
// it ends on a machine.
TEST_F(PointerSystemsTest, AClickIsAPressAndAReleaseOnTheSameObject) {
    struct Case {
        const char* what;
        const char* from;  // null: empty sky
        const char* to;
        Entries expected;
    };
    const Case cases[] = {
        {"tap", "Left", "Left", {"Left.Down", "Left.Up", "Left.Click"}},
        {"drag off to another machine", "Left", "Right", {"Left.Down", "Left.Up"}},
        {"drag from the sky onto a machine", nullptr, "Right", {}},
        {"drag off into the sky", "Right", nullptr, {"Right.Down", "Right.Up"}},
        {"a part's collider answers for the object holding the trigger",
         "Boom",
         "Boom",
         {"Crane.Down", "Crane.Up", "Crane.Click"}},
    };
    for (const Case& c : cases) {
        journal.Clear();
        // The old script was already played in the last case's world. The new one must be in place
        // before Build passes it on.
        script = std::make_shared<engine::ScriptedPointer>();
        Build(false);
        // The tests count on this point having no collider under it.
        const Vector2 sky{640, 700};
        const Vector2 from = c.from ? ScreenPointOf(c.from) : sky;
        const Vector2 to = c.to ? ScreenPointOf(c.to) : sky;
        script->Press(from).DragTo(to, 0.3).Wait(0.1).Release();
        Play();
        EXPECT_EQ(journal.entries, c.expected) << c.what;
        // Ends this world before the next Build. Assigning over it there would construct the new
        // world while the old one was still alive.
        world.reset();
    }
}

// Only the two ends of the drag decide a click; leaving the machine on the way does not cancel it.
TEST_F(PointerSystemsTest, DragOffAndBackOntoTheSameMachineStillClicks) {
    Build(false);
    const Vector2 left = ScreenPointOf("Left");
    script->Press(left).DragTo({640, 700}, 0.2).DragTo(left, 0.2).Release();
    Play();
    EXPECT_EQ(journal.entries, (Entries{"Left.Down", "Left.Up", "Left.Click"}));
}

TEST_F(PointerSystemsTest, APressOnAPanelNeverReachesTheMachineBehindIt) {
    Build(true);
    const Vector2 left = ScreenPointOf("Left");
    ASSERT_LT(left.x, 640) << "the panel covers the left half";
    // Collected after each whole frame and kept once true, because the answer turns false again
    // when the press ends.
    bool overInterfaceInFixedStep = false;
    script->Tap(left, 0.2);
    // 30 frames are 0.5 s, more than the 0.2 s tap, so the press is over by the last check.
    for (int i = 0; i < 30; ++i) {
        world->Frame(1.0 / 60);
        overInterfaceInFixedStep |= Input::Of(world->app()).IsPressOnInterface();
    }
    EXPECT_EQ(journal.entries, (Entries{"Panel.Down", "Panel.Up", "Panel.Click"}));
    EXPECT_TRUE(overInterfaceInFixedStep);
    EXPECT_FALSE(Input::Of(world->app()).IsPressOnInterface()) << "the press is over";
}

// The panel owns the press to its end: Right gets nothing, and the panel gets Up but no Click
// because the release is not over it.
TEST_F(PointerSystemsTest, APressThatBeganOnThePanelStaysTheInterfacesWhenItSlidesOntoTheWorld) {
    Build(true);
    script->Press(ScreenPointOf("Left")).DragTo(ScreenPointOf("Right"), 0.2).Release();
    Play();
    EXPECT_EQ(journal.entries, (Entries{"Panel.Down", "Panel.Up"}));
}

// The panel covers Left, so the release is over the interface. Right still gets its Up, and
// neither the panel nor Left hears anything.
TEST_F(PointerSystemsTest, AWorldPressReleasedOverThePanelIsNoClick) {
    Build(true);
    script->Press(ScreenPointOf("Right")).DragTo(ScreenPointOf("Left"), 0.2).Release();
    Play();
    EXPECT_EQ(journal.entries, (Entries{"Right.Down", "Right.Up"}));
}

// The panel records its events here too, so a press it wrongly took would show up in the journal.
TEST_F(PointerSystemsTest, APanelThatIsNoRaycastTargetLetsThePointerThrough) {
    Build(true, false);
    script->Tap(ScreenPointOf("Left"), 0.1);
    Play();
    EXPECT_EQ(journal.entries, (Entries{"Left.Down", "Left.Up", "Left.Click"}));
}

TEST_F(PointerSystemsTest, TheReleaseGoesBackToThePressedObjectEvenIfItWasSwitchedOffMeanwhile) {
    Build(false);
    script->Press(ScreenPointOf("Left")).Wait(0.2).Release();
    // Five frames are about 0.08 s, so the press has arrived and the release, 0.2 s after it, has
    // not.
    world->Frames(5, 1.0 / 60);
    GameObject* left = nullptr;
    for (const auto& o : world->scene().objects())
        if (o->name() == "Left") left = o.get();
    left->GetComponent<engine::EventTrigger>()->SetEnabled(false);
    // The release comes while the trigger is disabled, so neither Up nor Click is journalled.
    Play();
    EXPECT_EQ(journal.entries, (Entries{"Left.Down"})) << "a disabled trigger answers nothing";
}
