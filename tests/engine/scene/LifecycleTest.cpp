/*
 * Checks the exact order of component hooks, from creation through frames to destruction, focus,
 * quit and closing. Typically a test builds a scene in a lambda given to TestWorld, Recording
 * components write "tag.Hook" lines to a Journal, and the lines are compared with a full list.
 * Creation hooks run only after the lambda returns, so it can still deactivate or disable what it
 * has just added. TestWorld then steps one frame by itself unless its third argument is false,
 * which decides whether Start and Update lines are already present when the constructor returns.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestWorld.h"

using engine::Component;
using engine::GameObject;
using engine::Scene;
using testing_support::Journal;
using testing_support::TestWorld;

namespace {

// Leaves one journal line per hook call, so comparing whole lists checks both the order and the
// number of calls. Fixed steps are silent by default, so only a test that asks for them has to
// account for them.
class Recording : public Component {
public:
    Recording(Journal& journal, std::string tag) : journal(journal), tag(std::move(tag)) {}
    bool throwInUpdate = false;
    bool recordFrames = true;
    bool recordFixedSteps = false;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        if (recordFixedSteps) Note("FixedUpdate");
    }
    void Update() override {
        // Thrown before the note, so a throwing component leaves no Update line of its own.
        if (throwInUpdate) throw std::runtime_error("boom");
        if (recordFrames) Note("Update");
    }
    void LateUpdate() override {
        if (recordFrames) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "Unfocus"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* hook) { journal.Add(tag + "." + hook); }
    // Held by reference, so a test declares its journal before the world: OnDisable and OnDestroy
    // still write here while the world is being destroyed.
    Journal& journal;
    std::string tag;
};

using Entries = std::vector<std::string>;

}  // namespace

// Awake and OnEnable run as a pair for one component before the next is touched, while Start,
// Update and LateUpdate each finish for all three components before the following phase begins.
TEST(Lifecycle, CreationRunsAwakeThenEnablePerComponentInAuthoredOrderAndStartBeforeAnyUpdate) {
    Journal j;
    TestWorld world(
        [&](Scene& s) {
            auto& first = s.CreateGameObject("First");
            first.AddComponent<Recording>(j, "A");
            first.AddComponent<Recording>(j, "B");
            s.CreateGameObject("Second").AddComponent<Recording>(j, "C");
        },
        {}, false);
    EXPECT_EQ(j.entries,
              (Entries{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable"}));
    j.Clear();
    world.Frame();
    EXPECT_EQ(j.entries, (Entries{"A.Start", "B.Start", "C.Start", "A.Update", "B.Update",
                                  "C.Update", "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectIsCreatedWhenFirstActivatedAndStartsOnTheNextFrame) {
    Journal j;
    GameObject* sleeper = nullptr;
    TestWorld world([&](Scene& s) {
        sleeper = &s.CreateGameObject("Sleeper");
        sleeper->AddComponent<Recording>(j, "S");
        sleeper->SetActive(false);
    });
    // The world has already stepped its first frame here, so an inactive object gets neither
    // creation calls nor per-frame calls.
    EXPECT_TRUE(j.entries.empty());
    sleeper->SetActive(true);
    EXPECT_EQ(j.entries, (Entries{"S.Awake", "S.OnEnable"}));
    j.Clear();
    world.Frame();
    EXPECT_EQ(j.entries, (Entries{"S.Start", "S.Update", "S.LateUpdate"}));
}

// Only the parent's flag is changed; the child is disabled and enabled through it and is not
// created a second time.
TEST(Lifecycle, ChildOfInactiveParentFollowsTheParent) {
    Journal j;
    GameObject* parent = nullptr;
    TestWorld world([&](Scene& s) {
        parent = &s.CreateGameObject("Parent");
        s.CreateGameObject("Child", parent).AddComponent<Recording>(j, "C").recordFrames = false;
    });
    j.Clear();
    parent->SetActive(false);
    EXPECT_EQ(j.entries, (Entries{"C.OnDisable"}));
    EXPECT_FALSE(parent->transform().children()[0]->gameObject().activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(j.entries, (Entries{"C.OnDisable", "C.OnEnable"}));
}

TEST(Lifecycle, DisabledComponentIsCreatedButNotEnabledOrStartedUntilEnabled) {
    Journal j;
    Recording* r = nullptr;
    TestWorld world([&](Scene& s) {
        r = &s.CreateGameObject("O").AddComponent<Recording>(j, "R");
        r->SetEnabled(false);
    });
    // Disabling holds back OnEnable and Start but not Awake, which is why enabling later adds no
    // second Awake.
    EXPECT_EQ(j.entries, (Entries{"R.Awake"}));
    r->SetEnabled(true);
    world.Frame();
    EXPECT_EQ(j.entries, (Entries{"R.Awake", "R.OnEnable", "R.Start", "R.Update", "R.LateUpdate"}));
}

// R was added before the destroyer, so its Update has already run when Destroy is called. Its
// LateUpdate still follows in the same frame, and only then come OnDisable and OnDestroy.
TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndReferencesThenReadAsNone) {
    Journal j;
    Recording* r = nullptr;
    TestWorld world(
        [&](Scene& s) { r = &s.CreateGameObject("O").AddComponent<Recording>(j, "R"); });
    engine::Ref<Recording> ref(r);
    engine::Ref<GameObject> objectRef(&r->gameObject());

    class Destroyer : public Component {
    public:
        GameObject* target = nullptr;
        void Update() override {
            if (target) application().Destroy(*target);
            // Cleared so that the test's second frame does not dereference a pointer to an object
            // that is gone.
            target = nullptr;
        }
    };
    auto& destroyer = world.scene().CreateGameObject("Destroyer").AddComponent<Destroyer>();
    destroyer.target = &r->gameObject();
    j.Clear();      // creation and the first frame
    world.Frame();  // the destroyer's first frame: it destroys during Update
    EXPECT_EQ(j.entries, (Entries{"R.Update", "R.LateUpdate", "R.OnDisable", "R.OnDestroy"}));
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(objectRef);
    // A reference to something destroyed gives null from get(), but going through the arrow
    // throws.
    EXPECT_THROW(ref->TypeName(), engine::MissingReferenceError);
    world.Frame();
    EXPECT_EQ(j.Count("R.Update"), 1u);
}

TEST(Lifecycle, ExceptionEscapingAComponentIsLoggedAndTheFrameGoesOn) {
    Journal j;
    TestWorld world([&](Scene& s) {
        s.CreateGameObject("Bad").AddComponent<Recording>(j, "Bad").throwInUpdate = true;
        s.CreateGameObject("Good").AddComponent<Recording>(j, "Good");
    });
    // Bad comes first in the scene, so Good's lines show that the exception cost neither the rest
    // of the Update phase nor the LateUpdate phase. The frame is the one TestWorld steps itself.
    EXPECT_EQ(j.Count("Good.Update"), 1u);
    EXPECT_EQ(j.Count("Good.LateUpdate"), 1u);
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "Recording.Update on 'Bad': boom"));
}

TEST(Lifecycle, FocusAndQuitReachEveryComponentOfActiveObjects) {
    Journal j;
    TestWorld world([&](Scene& s) {
        s.CreateGameObject("A").AddComponent<Recording>(j, "A").recordFrames = false;
        // A disabled component on an active object still hears focus and quit; being disabled only
        // takes it out of the enabled and per-frame calls.
        auto& disabled = s.CreateGameObject("B").AddComponent<Recording>(j, "B");
        disabled.recordFrames = false;
        disabled.SetEnabled(false);
    });
    j.Clear();
    world.app().SetFocus(false);
    world.app().SetFocus(true);
    world.app().Quit();
    EXPECT_EQ(j.entries,
              (Entries{"A.Unfocus", "B.Unfocus", "A.Focus", "B.Focus", "A.Quit", "B.Quit"}));
    EXPECT_TRUE(world.app().IsQuitting());
}

TEST(Lifecycle, ClosingTheApplicationQuitsThenDisablesAndDestroys) {
    Journal j;
    {
        TestWorld world([&](Scene& s) {
            s.CreateGameObject("A").AddComponent<Recording>(j, "A").recordFrames = false;
        });
        // What remains in the journal after this comes from the world's destructor at the end of
        // the block.
        j.Clear();
    }
    EXPECT_EQ(j.entries, (Entries{"A.Quit", "A.OnDisable", "A.OnDestroy"}));
}

TEST(Lifecycle, FixedStepsRunFromAnAccumulatorOfScaledTime) {
    Journal j;
    TestWorld world(
        [&](Scene& s) {
            s.CreateGameObject("A").AddComponent<Recording>(j, "A").recordFixedSteps = true;
        },
        {}, false);
    world.app().time().fixedDeltaTime = 0.25;
    world.Frame(0.0);  // first frame: started, no time yet
    // A long frame feeds at most a third of a second to the fixed steps.
    const struct {
        double frame;
        std::size_t fixedSteps;
    } cases[] = {{0.3, 1}, {0.125, 0}, {0.125, 1}, {0.75, 1}, {0.2, 1}, {0.0, 0}};
    // With steps of 0.25, the 0.3 frame gives one step and leaves 0.05. Adding 0.125 makes 0.175,
    // too little; another 0.125 makes 0.3, one step. The 0.75 frame counts as a third, making
    // about 0.383 and one step, where the full length would make 0.8 and three. The 0.133 left
    // plus 0.2 gives one more, and the zero frame adds nothing to the remaining 0.083.
    for (const auto& c : cases) {
        j.Clear();
        world.Frame(c.frame);
        EXPECT_EQ(j.Count("A.FixedUpdate"), c.fixedSteps) << "frame of " << c.frame;
        if (c.fixedSteps) {
            EXPECT_EQ(j.entries.front(), "A.FixedUpdate");
        }
    }
    // At scale zero even a one-second frame feeds nothing to the accumulator, so the remainder
    // never grows into a step.
    world.app().time().timeScale = 0;
    j.Clear();
    world.Frame(1.0);
    EXPECT_EQ(j.Count("A.FixedUpdate"), 0u);
}

// Scaled time is 0.5 * 1 + 0.25 * 2 + 1.0 * 0 = 1.0 and unscaled time is 0.5 + 0.25 + 1.0 = 1.75.
// The first frame counts in full, so the limit of a third of a second holds for fixed steps only,
// and the frame at scale zero is still counted.
TEST(Lifecycle, TimeCountsScaledAndUnscaledFramesAndStandsStillAtScaleZero) {
    TestWorld world([](Scene&) {}, {}, false);
    engine::TimeState& t = world.app().time();
    EXPECT_EQ(engine::Time::frameCount(), 0u);
    world.Frame(0.5);
    t.timeScale = 2;
    world.Frame(0.25);
    EXPECT_DOUBLE_EQ(engine::Time::deltaTime(), 0.5);
    EXPECT_DOUBLE_EQ(engine::Time::unscaledDeltaTime(), 0.25);
    t.timeScale = 0;
    world.Frame(1.0);
    EXPECT_DOUBLE_EQ(engine::Time::deltaTime(), 0.0);
    EXPECT_DOUBLE_EQ(engine::Time::time(), 1.0);
    EXPECT_DOUBLE_EQ(engine::Time::unscaledTime(), 1.75);
    EXPECT_EQ(engine::Time::frameCount(), 3u);
}

TEST(Lifecycle, OneFrameRunsItsPhasesInOrder) {
    Journal j;
    struct Phases : Component {
        explicit Phases(Journal& j) : journal(j) {}
        Journal& journal;
        // One pass of the loop spans one frame: it resumes between Update and LateUpdate, then
        // again after rendering.
        engine::Routine Waits() {
            for (;;) {
                co_await engine::WaitOneFrame();
                journal.Add("routine next frame");
                co_await engine::WaitForEndOfFrame();
                journal.Add("routine end of frame");
            }
        }
        void Start() override { journal.Add("Start"); }
        void FixedUpdate() override { journal.Add("FixedUpdate"); }
        void Update() override { journal.Add("Update"); }
        void LateUpdate() override { journal.Add("LateUpdate"); }
        void OnDestroy() override { journal.Add("OnDestroy"); }
    };
    Phases* phases = nullptr;
    TestWorld world([&](Scene& s) { phases = &s.CreateGameObject("P").AddComponent<Phases>(j); },
                    {}, false);
    // Added out of order on purpose: the priorities decide.
    auto& app = world.app();
    auto worldPointer = app.pointerSystems().Add(engine::phase::kWorld, [&] { j.Add("world"); });
    auto uiPointer =
        app.pointerSystems().Add(engine::phase::kInterface, [&] { j.Add("interface"); });
    auto overlay = app.renderSystems().Add(engine::phase::kOverlay, [&] { j.Add("overlay"); });
    auto render = app.renderSystems().Add(engine::phase::kWorld, [&] {
        j.Add("render");
        // The counter still reads 2 while the third frame renders and becomes 3 afterwards.
        // Destruction asked for here waits for the end-of-frame routines, which is why OnDestroy
        // is the last line.
        if (engine::Time::frameCount() == 2) app.Destroy(*phases);
    });
    // A step as long as a frame gives one fixed step in each frame after the first.
    world.app().time().fixedDeltaTime = TestWorld::kFrame;
    world.Frame();  // first frame: Start, no fixed step before it
    phases->StartCoroutine(phases->Waits());
    world.Frame();
    j.Clear();
    world.Frame();
    EXPECT_EQ(j.entries,
              (Entries{"FixedUpdate", "interface", "world", "Update", "routine next frame",
                       "LateUpdate", "render", "overlay", "routine end of frame", "OnDestroy"}));
    EXPECT_EQ(engine::Time::frameCount(), 3u);
}

// Calling the base hook from an override must not take the component off the per-frame calls: six
// frames have to give six updates, not one.
TEST(Lifecycle, AnOverrideThatCallsTheBaseHookKeepsRunningEveryFrame) {
    struct CallsBase : Component {
        int fixedSteps = 0, updates = 0, lateUpdates = 0;
        void FixedUpdate() override {
            Component::FixedUpdate();
            ++fixedSteps;
        }
        void Update() override {
            Component::Update();
            ++updates;
        }
        void LateUpdate() override {
            Component::LateUpdate();
            ++lateUpdates;
        }
    };
    // Between the component and the override sits a class that declares no hook of its own.
    struct Middle : Component {};
    struct Derived : Middle {
        int updates = 0;
        void Update() override {
            // Middle declares no Update, so name lookup finds Component::Update here.
            Middle::Update();
            ++updates;
        }
    };
    CallsBase* calls = nullptr;
    Derived* derived = nullptr;
    TestWorld world(
        [&](Scene& s) {
            calls = &s.CreateGameObject("C").AddComponent<CallsBase>();
            derived = &s.CreateGameObject("D").AddComponent<Derived>();
        },
        {}, false);
    world.app().time().fixedDeltaTime = TestWorld::kFrame;
    world.Frames(6);  // the first frame starts them: no fixed step comes before a Start
    EXPECT_EQ(calls->updates, 6);
    EXPECT_EQ(calls->lateUpdates, 6);
    EXPECT_EQ(calls->fixedSteps, 5);
    EXPECT_EQ(derived->updates, 6);
}

// The counts show how many components are registered for each per-frame hook. Three Idle objects
// add nothing, so one LateOnly and one SealedHidden give 0, 1 and 1.
TEST(Lifecycle, PerFrameHooksReachOnlyComponentsWhoseTypeOverridesThem) {
    struct Idle : Component {};
    struct LateOnly : Component {
    protected:
        void LateUpdate() override {}
    };
    struct Hidden : Component {
        int updates = 0;

    private:
        void Update() override { ++updates; }
    };
    // The inherited override is private and this type is final, so outside code can neither name
    // the override nor derive from the type to reach it.
    struct SealedHidden final : Hidden {};
    SealedHidden* sealed = nullptr;
    LateOnly* late = nullptr;
    TestWorld world([&](Scene& s) {
        for (int i = 0; i < 3; ++i) s.CreateGameObject("Idle").AddComponent<Idle>();
        late = &s.CreateGameObject("Late").AddComponent<LateOnly>();
        sealed = &s.CreateGameObject("Sealed").AddComponent<SealedHidden>();
    });
    auto counts = world.app().lifecycle().perFrameCounts();
    EXPECT_EQ(counts.fixedUpdate, 0u);
    EXPECT_EQ(counts.update, 1u);
    EXPECT_EQ(counts.lateUpdate, 1u);
    world.Frames(3);
    // One update comes from the frame TestWorld steps itself and three from the frames above.
    EXPECT_EQ(sealed->updates, 4);  // an override out of reach still counts as one
    // Outside a frame Destroy is finished when it returns, so the count drops without another
    // frame.
    world.app().Destroy(*late);
    EXPECT_EQ(world.app().lifecycle().perFrameCounts().lateUpdate, 0u);
}
