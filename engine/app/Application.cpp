#include "engine/app/Application.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/storage/MemorySaveStore.h"

namespace engine {

namespace {
Application* current = nullptr;
}

Application::Application(ApplicationServices services)
    : clockService(services.clock ? std::move(services.clock) : std::make_shared<SystemClock>()),
      saveStore(std::move(services.store)),
      randomGenerator(services.randomSeed ? Random(services.randomSeed) : Random()),
      routineScheduler(logger),
      sceneManager(*this) {
    // A second one would share nothing and corrupt Current(): refuse it in every build.
    if (current) throw std::logic_error("only one Application may run at a time");
    current = this;
    if (!saveStore)
        saveStore =
            services.makeStore ? services.makeStore(logger) : std::make_shared<MemorySaveStore>();
}

Application::~Application() {
    if (!quitting) RunQuit();
    sceneManager.UnloadAll();
    routineScheduler.Compact();
    current = nullptr;
}

Application& Application::Current() {
    assert(current && "no Application is running");
    return *current;
}

bool Application::HasCurrent() {
    return current != nullptr;
}

void Application::ReportException(Component& component, const char* what, const char* message) {
    logger.Error("Exception in " + component.TypeName() + "." + what + " on '" +
                 component.gameObject().name() + "': " + message);
}

// ---------------------------------------------------------------------------------------
// The frame, top to bottom.

void Application::Step(double unscaledSeconds) {
    if (quitting) return;
    if (unscaledSeconds < 0) unscaledSeconds = 0;
    inFrame = true;
    TimeState& t = timeState;
    t.unscaledDeltaTime = unscaledSeconds;
    t.unscaledTime += unscaledSeconds;
    t.deltaTime = unscaledSeconds * t.timeScale;
    t.time += t.deltaTime;

    // 0. Input is latched for the whole frame.
    if (inputPhase) inputPhase();

    // 1. Fixed steps from the accumulated scaled time.
    fixedAccumulator += std::min(t.deltaTime, t.maximumDeltaTime);
    t.inFixedStep = true;
    while (fixedAccumulator >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
        fixedAccumulator -= t.fixedDeltaTime;
        RunPerFrameHook(fixedUpdateList, Component::kFixedUpdateHook, "FixedUpdate",
                        [](Component* c) { c->FixedUpdate(); });
    }
    t.inFixedStep = false;

    // 2. Pointer events.
    if (pointerPhase) pointerPhase();

    // 3. First-frame calls, all of them before any per-frame call of this frame. A component
    //    created during this pass gets its own first frame in the same pass.
    while (!pendingStart.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStart);
        for (Component* c : batch) {
            c->startQueued = false;
            if (c->started || !c->isActiveAndEnabled()) continue;
            c->started = true;
            Guarded(*c, "Start", [c] { c->Start(); });
        }
    }

    // 4. Per-frame calls.
    RunPerFrameHook(updateList, Component::kUpdateHook, "Update",
                    [](Component* c) { c->Update(); });

    // 5. Routines waiting for seconds or for the next frame.
    routineScheduler.ResumeTimedAndNextFrame(t.time, static_cast<std::int64_t>(t.frameCount));

    // 6. Late per-frame calls.
    RunPerFrameHook(lateUpdateList, Component::kLateUpdateHook, "LateUpdate",
                    [](Component* c) { c->LateUpdate(); });

    // 7. Rendering.
    if (renderPhase) renderPhase();

    // 8. Routines waiting for the end of the frame.
    routineScheduler.ResumeEndOfFrame(t.time, static_cast<std::int64_t>(t.frameCount));

    // 9. Deferred destruction, then scene loads asked for during the frame.
    RunDeferredDestruction();
    inFrame = false;
    sceneManager.RunPendingLoads();
    routineScheduler.Compact();

    // 10. The frame has been shown.
    ++t.frameCount;
    if (quitRequested && !quitting) RunQuit();
}

template <class Hook>
void Application::RunPerFrameHook(std::vector<Component*>& list, unsigned char hookBit,
                                  const char* what, Hook hook) {
    bool dropped = false;
    const std::size_t count = list.size();  // components added during the pass wait a frame
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c->started || !c->isActiveAndEnabled()) continue;
        Guarded(*c, what, [c, &hook] { hook(c); });
        dropped |= (c->unusedHooks & hookBit) != 0;
    }
    if (dropped)
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [hookBit](Component* c) { return c->unusedHooks & hookBit; }),
                   list.end());
}

// ---------------------------------------------------------------------------------------
// Lifecycle transitions.

void Application::Register(Component& component) {
    live.push_back(&component);
    fixedUpdateList.push_back(&component);
    updateList.push_back(&component);
    lateUpdateList.push_back(&component);
}

void Application::Create(Component& c) {
    if (c.awoken || c.destroyed) return;
    c.awoken = true;
    Guarded(c, "Awake", [&c] { c.Awake(); });
    if (c.destroyed || !c.gameObject().activeInHierarchy()) return;
    if (c.enabledFlag) {
        Enable(c);
        QueueStart(c);
    }
}

void Application::Enable(Component& c) {
    if (c.enableCalled) return;
    c.enableCalled = true;
    Guarded(c, "OnEnable", [&c] { c.OnEnable(); });
}

void Application::Disable(Component& c) {
    if (!c.enableCalled) return;
    c.enableCalled = false;
    Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
}

void Application::QueueStart(Component& c) {
    if (c.started || c.startQueued) return;
    c.startQueued = true;
    pendingStart.push_back(&c);
}

void Application::ActivateTree(GameObject& object) {
    // Called once activeInHierarchy has turned true for this object; children follow through
    // their own RefreshActiveInHierarchy.
    for (std::size_t i = 0; i < object.componentList.size(); ++i) {
        Component& c = *object.componentList[i];
        if (c.destroyed) continue;
        if (!c.awoken) {
            Create(c);
        } else if (c.enabledFlag) {
            Enable(c);
            QueueStart(c);
        }
    }
}

void Application::DeactivateTree(GameObject& object) {
    for (std::size_t i = 0; i < object.componentList.size(); ++i) {
        Component& c = *object.componentList[i];
        if (c.destroyed) continue;
        Disable(c);
        routineScheduler.StopAll(c);
    }
}

void Application::RunCreation(Scene& scene) {
    // Objects made during this pass (by an Awake) were created when they were made.
    for (std::size_t i = 0; i < scene.objectList.size(); ++i) {
        GameObject& object = *scene.objectList[i];
        if (!object.activeInHierarchy()) continue;
        for (std::size_t j = 0; j < object.componentList.size(); ++j)
            Create(*object.componentList[j]);
        if (&object.scene() != &scene) --i;  // the object moved to the persistent scene
    }
}

// ---------------------------------------------------------------------------------------
// Destruction.

void Application::Destroy(GameObject& object) {
    if (object.destroyPending) return;
    object.destroyPending = true;
    pendingDestroyObjects.push_back(&object);
    if (!inFrame) RunDeferredDestruction();
}

void Application::Destroy(Component& component) {
    if (component.destroyed) return;
    pendingDestroyComponents.push_back(&component);
    if (!inFrame) RunDeferredDestruction();
}

void Application::TearDown(Component& c) {
    if (c.destroyed) return;
    if (c.awoken && c.gameObject().activeInHierarchy()) Disable(c);
    routineScheduler.StopAll(c);
    if (c.awoken) Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
    routineScheduler.StopAll(c);  // OnDestroy may have started one
    c.destroyed = true;
    liveHasDestroyed = true;
}

void Application::TearDown(GameObject& object) {
    if (object.tornDown) return;
    object.destroyPending = true;
    object.tornDown = true;
    for (Transform* child : std::vector<Transform*>(object.transform().children()))
        TearDown(child->gameObject());
    for (std::size_t i = 0; i < object.componentList.size(); ++i)
        TearDown(*object.componentList[i]);
}

void Application::TearDown(Scene& scene) {
    for (std::size_t i = 0; i < scene.objectList.size(); ++i) {
        GameObject& object = *scene.objectList[i];
        if (!object.transform().parent()) TearDown(object);
    }
}

void Application::PurgeDestroyed() {
    if (!liveHasDestroyed) return;
    auto gone = [](Component* c) { return c->destroyed; };
    for (auto* list : {&live, &fixedUpdateList, &updateList, &lateUpdateList})
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
    pendingStart.erase(std::remove_if(pendingStart.begin(), pendingStart.end(), gone),
                       pendingStart.end());
    liveHasDestroyed = false;
}

void Application::RunDeferredDestruction() {
    while (!pendingDestroyObjects.empty() || !pendingDestroyComponents.empty()) {
        auto objects = std::move(pendingDestroyObjects);
        auto components = std::move(pendingDestroyComponents);
        pendingDestroyObjects.clear();
        pendingDestroyComponents.clear();
        // A child whose ancestor also goes is freed with the ancestor; only free the tops.
        std::vector<GameObject*> tops;
        for (GameObject* object : objects) {
            if (object->tornDown) continue;
            bool covered = false;
            for (Transform* p = object->transform().parent(); p && !covered; p = p->parent())
                covered =
                    std::find(objects.begin(), objects.end(), &p->gameObject()) != objects.end();
            if (!covered) tops.push_back(object);
        }
        for (Component* c : components) TearDown(*c);
        for (GameObject* object : tops) TearDown(*object);
        PurgeDestroyed();
        routineScheduler.Compact();
        for (Component* c : components) {
            auto& list = c->owner->componentList;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        for (GameObject* object : tops) {
            // Free the subtree: detach the top, then drop every object of the scene marked gone.
            object->transform().SetParent(nullptr, false);
            auto& list = object->scene().objectList;
            list.erase(
                std::remove_if(list.begin(), list.end(), [](const auto& p) { return p->tornDown; }),
                list.end());
        }
    }
}

// ---------------------------------------------------------------------------------------
// Focus and quit.

void Application::SetFocus(bool hasFocus) {
    focused = hasFocus;
    const std::size_t count = live.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = live[i];
        if (c->awoken && !c->destroyed && c->gameObject().activeInHierarchy())
            Guarded(*c, "OnApplicationFocus", [c, hasFocus] { c->OnApplicationFocus(hasFocus); });
    }
}

void Application::Quit() {
    quitRequested = true;
    if (!inFrame && !quitting) RunQuit();
}

void Application::RunQuit() {
    quitting = true;
    const std::size_t count = live.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = live[i];
        if (c->awoken && !c->destroyed && c->gameObject().activeInHierarchy())
            Guarded(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
}

}  // namespace engine
