// Walks over objects and components (creation, focus, quit, teardown, scene loads) while the
// calls they make destroy and create objects. Run under AddressSanitizer these also catch
// anything read after it was freed.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestWorld.h"

using engine::Application;
using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::Routine;
using engine::Scene;
using testing_support::Journal;
using testing_support::TestWorld;
using Entries = std::vector<std::string>;

namespace {

// Writes "tag.Hook" for every lifecycle call and runs what the test scripted for that hook.
class Scripted : public Component {
public:
    using Action = std::function<void(Scripted&)>;
    using Actions = std::map<std::string, Action>;
    // Actions given here are in place for calls made while the component is being added.
    Scripted(Journal& journal, std::string tag, Actions actions = {})
        : journal(journal), tag(std::move(tag)), actions(std::move(actions)) {}

    // Replaces an earlier action for the same hook. It can only affect calls still to come, so in
    // a running world it is too late for Awake and OnEnable, which run inside AddComponent.
    void On(const std::string& hook, Action action) { actions[hook] = std::move(action); }
    // Destroys the owner before the first suspension, then still uses the journal and the tag.
    // That works only if the destruction waits until the call that starts the routine has let it
    // reach its co_await.
    Routine DestroysItsObjectAtOnce() {
        application().Destroy(gameObject());
        journal.Add(tag + ".routine");
        co_await engine::WaitOneFrame();
    }

protected:
    void Awake() override { Run("Awake"); }
    void OnEnable() override { Run("OnEnable"); }
    void Start() override { Run("Start"); }
    void OnDisable() override { Run("OnDisable"); }
    void OnDestroy() override { Run("OnDestroy"); }
    void OnApplicationFocus(bool focus) override { Run(focus ? "Focus" : "Unfocus"); }
    void OnApplicationQuit() override { Run("Quit"); }

private:
    void Run(const std::string& hook) {
        // Written before the action runs, so lines caused by the action follow the line of the
        // hook that caused them.
        journal.Add(tag + "." + hook);
        auto it = actions.find(hook);
        if (it == actions.end()) return;
        // A copy: the action may end this component's life, and with it the map.
        Action action = it->second;
        action(*this);
    }
    Journal& journal;
    std::string tag;
    Actions actions;
};

// Uses the tag as the object's name as well. While a scene is being built, On can still be chained
// to the result, because Awake waits for the builder to return.
Scripted& Make(Scene& s, Journal& j, const std::string& tag, GameObject* parent = nullptr) {
    return s.CreateGameObject(tag, parent).AddComponent<Scripted>(j, tag);
}

// Drops the entries that end in the given hook, whatever their tag: "Loader.OnEnable" has 15
// characters and "OnEnable" 8, so the comparison starts at 7 and matches. The size check comes
// first because the unsigned subtraction would wrap for a shorter entry and compare would throw.
Entries Without(const Entries& entries, const std::string& hook) {
    Entries kept;
    for (const auto& e : entries)
        if (e.size() < hook.size() || e.compare(e.size() - hook.size(), hook.size(), hook) != 0)
            kept.push_back(e);
    return kept;
}

}  // namespace

TEST(LifecycleWalks, AFocusOrQuitHandlerThatDestroysAnotherObjectLeavesEveryComponentOneCall) {
    const struct {
        const char* hook;
        std::function<void(Application&)> walk;
    } cases[] = {{"Unfocus", [](Application& a) { a.SetFocus(false); }},
                 {"Quit", [](Application& a) { a.Quit(); }}};
    for (const auto& c : cases) {
        Journal j;
        Scripted* doomed = nullptr;
        // The handler of A is set before C exists. It captures the pointer by reference and reads
        // it only when the hook runs, after the builder has filled it in.
        TestWorld world([&](Scene& s) {
            Make(s, j, "A").On(
                c.hook, [&](Scripted& self) { self.application().Destroy(doomed->gameObject()); });
            Make(s, j, "B");
            doomed = &Make(s, j, "C");
            Make(s, j, "D");
        });
        Ref<Scripted> doomedRef(doomed);
        j.Clear();
        c.walk(world.app());
        // The destruction waits for the walk: every component hears the call once, then C goes.
        const std::string h = c.hook;
        EXPECT_EQ(j.entries,
                  (Entries{"A." + h, "B." + h, "C." + h, "D." + h, "C.OnDisable", "C.OnDestroy"}))
            << h;
        EXPECT_FALSE(doomedRef) << h;
    }
}

// New is created inside A's handler, so its Awake and OnEnable come before B hears the call. The
// walk covers only the components present when it began; New hears the next call, in last place.
TEST(LifecycleWalks, AComponentMadeDuringAFocusWalkIsCreatedAtOnceAndMissesThatCall) {
    Journal j;
    TestWorld world([&](Scene& s) {
        Make(s, j, "A").On("Unfocus",
                           [&](Scripted& self) { Make(self.gameObject().scene(), j, "New"); });
        Make(s, j, "B");
    });
    j.Clear();
    world.app().SetFocus(false);
    world.app().SetFocus(true);
    EXPECT_EQ(j.entries, (Entries{"A.Unfocus", "New.Awake", "New.OnEnable", "B.Unfocus", "A.Focus",
                                  "B.Focus", "New.Focus"}));
}

TEST(LifecycleWalks, ACreationCallThatDestroysItsOwnObjectEndsItAfterTheWalk) {
    // Every way an object is created outside a frame: a scene load, a first activation, a
    // component added while the game runs.
    const struct {
        const char* name;
        bool startInactive;
        bool addLater;
    } cases[] = {{"scene load", false, false},
                 {"activation", true, false},
                 {"component added later", false, true}};
    for (const auto& c : cases) {
        Journal j;
        GameObject* target = nullptr;
        Ref<GameObject> targetRef;
        // Passed through the constructor because, in the "component added later" case, Awake runs
        // before AddComponent returns and On would come too late.
        const Scripted::Actions selfDestroy{
            {"Awake", [](Scripted& self) { self.application().Destroy(self.gameObject()); }}};
        TestWorld world(
            [&](Scene& s) {
                target = &s.CreateGameObject("T");
                // Kept because the raw pointer dangles once the object is destroyed; in the scene
                // load case that has happened by the time the world is constructed.
                targetRef = target;
                if (!c.addLater) {
                    target->AddComponent<Scripted>(j, "T1", selfDestroy);
                    target->AddComponent<Scripted>(j, "T2");
                }
                if (c.startInactive) target->SetActive(false);
                Make(s, j, "Next");
            },
            {}, false);
        if (c.startInactive) target->SetActive(true);
        if (c.addLater) {
            // The world is running; the component is created as it is added.
            target->AddComponent<Scripted>(j, "T1", selfDestroy);
            // The test expects this to be the last line, so the whole life of T1, teardown
            // included, is over before AddComponent returns. The reference it returns must not be
            // used here.
            j.Add("after add");
        }
        EXPECT_FALSE(targetRef) << c.name;
        EXPECT_EQ(j.Count("T1.Awake"), 1u) << c.name;
        EXPECT_EQ(j.Count("T1.OnDestroy"), 1u) << c.name;
        EXPECT_EQ(j.Count("Next.Awake"), 1u) << c.name;
        if (!c.addLater) {
            // T2 is still created although T1 has already doomed their object: the walk finishes
            // first, and then both are torn down.
            EXPECT_EQ(j.Count("T2.Awake"), 1u) << c.name;
            EXPECT_EQ(j.Count("T2.OnDestroy"), 1u) << c.name;
        } else {
            EXPECT_EQ(j.entries.back(), "after add") << c.name;
        }
        // Later frames must neither start the doomed component nor tear it down again.
        world.Frames(2);
        EXPECT_EQ(j.Count("T1.Start"), 0u) << c.name;
        EXPECT_EQ(j.Count("T1.OnDestroy"), 1u) << c.name;
    }
}

// Crosses three ways of ending A with the two teardown hooks. A1's handler destroys its own
// object, which is already going, and also B, which in the load and closing cases is due to be
// torn down anyway. Each component must still get exactly one OnDestroy.
TEST(LifecycleWalks, DestroyingAnotherObjectFromATeardownCallGivesEachObjectOneTeardown) {
    enum class Teardown { Destroy, SingleLoad, Close };
    const struct {
        const char* name;
        Teardown teardown;
        const char* hook;
    } cases[] = {
        {"Destroy, OnDisable", Teardown::Destroy, "OnDisable"},
        {"Destroy, OnDestroy", Teardown::Destroy, "OnDestroy"},
        {"single-mode load, OnDisable", Teardown::SingleLoad, "OnDisable"},
        {"single-mode load, OnDestroy", Teardown::SingleLoad, "OnDestroy"},
        {"closing, OnDisable", Teardown::Close, "OnDisable"},
        {"closing, OnDestroy", Teardown::Close, "OnDestroy"},
    };
    for (const auto& c : cases) {
        Journal j;
        {
            GameObject* a = nullptr;
            GameObject* b = nullptr;
            TestWorld world([&](Scene& s) {
                a = &s.CreateGameObject("A");
                a->AddComponent<Scripted>(j, "A1").On(c.hook, [&](Scripted& self) {
                    self.application().Destroy(*a);  // already going: nothing more
                    self.application().Destroy(*b);
                });
                a->AddComponent<Scripted>(j, "A2");
                b = &Make(s, j, "B").gameObject();
                Make(s, j, "C");
            });
            world.app().scenes().AddScene("Other", [](Scene&) {});
            Ref<GameObject> aRef(a), bRef(b);
            j.Clear();
            if (c.teardown == Teardown::Destroy) world.app().Destroy(*a);
            if (c.teardown == Teardown::SingleLoad) world.app().scenes().LoadScene("Other");
            // When closing, teardown happens only at the end of the block, so the references would
            // still be set here.
            if (c.teardown != Teardown::Close) {
                EXPECT_FALSE(aRef) << c.name;
                EXPECT_FALSE(bRef) << c.name;
            }
        }
        for (const char* tag : {"A1", "A2", "B"})
            EXPECT_EQ(j.Count(std::string(tag) + ".OnDestroy"), 1u) << c.name << ": " << tag;
        // In the Destroy cases C outlives A and B and gets its OnDestroy when the block closes the
        // world, so the count is one in every row.
        EXPECT_EQ(j.Count("C.OnDestroy"), 1u) << c.name;
        // The second component on A must not lose or repeat its OnDisable because its neighbour's
        // handler destroyed things midway.
        EXPECT_EQ(j.Count("A2.OnDisable"), 1u) << c.name;
    }
}

TEST(LifecycleWalks, AChildAddedUnderAnObjectBeingDestroyedGoesWithIt) {
    Journal j;
    Ref<GameObject> childRef;
    GameObject* parent = nullptr;
    TestWorld world([&](Scene& s) {
        parent = &Make(s, j, "P").gameObject();
        parent->GetComponent<Scripted>()->On("OnDestroy", [&](Scripted& self) {
            childRef =
                &Make(self.gameObject().scene(), j, "Child", &self.gameObject()).gameObject();
        });
    });
    world.app().Destroy(*parent);
    EXPECT_FALSE(childRef);
    // Compares the two counts instead of fixing them: the late child may or may not be woken, but
    // an Awake must be matched by one OnDestroy.
    EXPECT_EQ(j.Count("Child.OnDestroy"), j.Count("Child.Awake"));
    world.Frame();
    EXPECT_EQ(j.Count("Child.Start"), 0u);
}

// The parent leaves its scene in the middle of the creation walk. The child must still be created
// with it, ahead of Sibling, and must later survive the load that removes Sibling.
TEST(LifecycleWalks, ChildrenOfAnObjectThatMarksItselfToSurviveInItsCreationAreCreatedWithIt) {
    Journal j;
    Ref<Scripted> parentRef, childRef, siblingRef;
    Application app;
    app.scenes().AddScene("First", [&](Scene& s) {
        Scripted& parent = Make(s, j, "Parent");
        parent.On("Awake", [](Scripted& self) {
            self.application().scenes().DontDestroyOnLoad(self.gameObject());
        });
        childRef = &Make(s, j, "Child", &parent.gameObject());
        siblingRef = &Make(s, j, "Sibling");
        parentRef = &parent;
    });
    app.scenes().AddScene("Second", [](Scene&) {});
    app.scenes().LoadScene("First");
    EXPECT_EQ(j.entries, (Entries{"Parent.Awake", "Parent.OnEnable", "Child.Awake",
                                  "Child.OnEnable", "Sibling.Awake", "Sibling.OnEnable"}));
    app.Step(0.1);
    EXPECT_EQ(j.Count("Child.Start"), 1u);
    app.scenes().LoadScene("Second");
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(childRef);
    EXPECT_FALSE(siblingRef);
}

// Loader asks for the next scene from Awake, yet Splash is still created. Only then is the loading
// scene torn down, object by object, and Game created. The OnEnable lines are filtered out to keep
// the list to that order.
TEST(LifecycleWalks, ALoadAskedForFromACreationCallWaitsForTheCreationWalkToEnd) {
    Journal j;
    Application app;
    app.scenes().AddScene("Loading", [&](Scene& s) {
        Make(s, j, "Loader").On("Awake", [](Scripted& self) {
            self.application().scenes().LoadScene("Game");
        });
        Make(s, j, "Splash");
    });
    app.scenes().AddScene("Game", [&](Scene& s) { Make(s, j, "Game"); });
    app.scenes().LoadScene("Loading");
    EXPECT_EQ(Without(j.entries, "OnEnable"),
              (Entries{"Loader.Awake", "Splash.Awake", "Loader.OnDisable", "Loader.OnDestroy",
                       "Splash.OnDisable", "Splash.OnDestroy", "Game.Awake"}));
    EXPECT_EQ(app.scenes().GetActiveScene()->name(), "Game");
}

TEST(LifecycleWalks, EnablingOrStartingARoutineThatDestroysItsOwnerOutsideAFrameEndsItAfterwards) {
    Journal j;
    Scripted* enabled = nullptr;
    Scripted* routine = nullptr;
    TestWorld world([&](Scene& s) {
        enabled = &Make(s, j, "E");
        // Destroys the component alone, while the routine below destroys its whole object. Both
        // owners must be gone when the outside call returns, but not before the hook or routine
        // has finished using them.
        enabled->On("OnEnable", [](Scripted& self) { self.application().Destroy(self); });
        enabled->SetEnabled(false);
        routine = &Make(s, j, "R");
    });
    Ref<Scripted> enabledRef(enabled), routineRef(routine);
    enabled->SetEnabled(true);
    EXPECT_FALSE(enabledRef);
    EXPECT_EQ(j.Count("E.OnDestroy"), 1u);
    routine->StartCoroutine(routine->DestroysItsObjectAtOnce());
    EXPECT_FALSE(routineRef);
    EXPECT_EQ(j.Count("R.routine"), 1u);
    EXPECT_EQ(j.Count("R.OnDestroy"), 1u);
    world.Frames(2);
    // The routine was left suspended on its wait; it must go with its owner and not stay in the
    // scheduler.
    EXPECT_EQ(world.app().scheduler().RunningCount(), 0u);
}

// Deactivating from Awake cuts the creation short: S1 gets no OnEnable, and S2 and the child get
// nothing. Activating again resumes at S1.OnEnable; a second S1.Awake would run the action again
// and put the object back to sleep.
TEST(LifecycleWalks, AnObjectDeactivatedByItsOwnCreationCallStopsBeingCreated) {
    Journal j;
    GameObject* sleeper = nullptr;
    TestWorld world([&](Scene& s) {
        sleeper = &s.CreateGameObject("S");
        sleeper->AddComponent<Scripted>(j, "S1").On(
            "Awake", [](Scripted& self) { self.gameObject().SetActive(false); });
        sleeper->AddComponent<Scripted>(j, "S2");
        Make(s, j, "Child", sleeper);
    });
    EXPECT_EQ(j.entries, (Entries{"S1.Awake"}));
    EXPECT_FALSE(sleeper->activeInHierarchy());
    sleeper->SetActive(true);
    EXPECT_EQ(j.entries, (Entries{"S1.Awake", "S1.OnEnable", "S2.Awake", "S2.OnEnable",
                                  "Child.Awake", "Child.OnEnable"}));
}

TEST(LifecycleWalks, AFrameSteppedFromACreationCallLeavesItsDestructionToTheWalk) {
    // A host that steps a frame from inside a creation call: what that frame destroys is
    // still ahead of the creation walk, so it waits for the walk.
    Journal j;
    Ref<GameObject> laterRef;
    TestWorld world(
        [&](Scene& s) {
            Make(s, j, "X").On(
                "Start", [&](Scripted& self) { self.application().Destroy(*laterRef.get()); });
            // By now X has been created, so the nested frame starts it and its Start destroys
            // Later, which has not had its Awake yet. Later is still woken when the walk reaches
            // it and is destroyed after that. A itself is not started, being still inside its own
            // Awake.
            Make(s, j, "A").On("Awake", [](Scripted& self) { self.application().Step(0.1); });
            laterRef = &Make(s, j, "Later").gameObject();
        },
        {}, false);
    EXPECT_FALSE(laterRef);
    EXPECT_EQ(Without(Without(j.entries, "OnEnable"), "OnDisable"),
              (Entries{"X.Awake", "A.Awake", "X.Start", "Later.Awake", "Later.OnDestroy"}));
}
