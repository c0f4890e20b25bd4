#include "engine/scene/Lifecycle.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

Lifecycle::Lifecycle(Log& log, Scheduler& scheduler, SceneManager& scenes)
    : log(log), scheduler(scheduler), scenes(scenes) {}

void Lifecycle::ReportException(Component& component, const char* what, const char* message) {
    log.Error("Exception in " + component.TypeName() + "." + what + " on '" +
              component.gameObject().name() + "': " + message);
}

// ---------------------------------------------------------------------------------------
// Registration and creation.

void Lifecycle::Register(Component& component, unsigned char hooks) {
    liveList.push_back(&component);
    if (hooks & Component::kFixedUpdateHook) fixedUpdateList.push_back(&component);
    if (hooks & Component::kUpdateHook) updateList.push_back(&component);
    if (hooks & Component::kLateUpdateHook) lateUpdateList.push_back(&component);
}

void Lifecycle::Create(Component& c) {
    if (c.awoken || c.destroyed || !c.gameObject().activeInHierarchy()) return;
    Walk walk(*this);
    c.awoken = true;
    Guarded(c, "Awake", [&c] { c.Awake(); });
    if (!c.gameObject().activeInHierarchy()) return;  // its Awake deactivated it
    if (c.enabledFlag) {
        Enable(c);
        QueueStart(c);
    }
}

void Lifecycle::Enable(Component& c) {
    if (c.enableCalled || c.tearingDown) return;
    c.enableCalled = true;
    Call(c, "OnEnable", [&c] { c.OnEnable(); });
}

void Lifecycle::Disable(Component& c) {
    if (!c.enableCalled) return;
    c.enableCalled = false;
    Call(c, "OnDisable", [&c] { c.OnDisable(); });
}

void Lifecycle::QueueStart(Component& c) {
    if (c.started || c.startQueued) return;
    c.startQueued = true;
    pendingStart.push_back(&c);
}

void Lifecycle::ActivateTree(GameObject& object) {
    // Called once activeInHierarchy has turned true for this object; its children follow
    // through their own RefreshActiveInHierarchy. A component added meanwhile was created as
    // it was added, so it is skipped here.
    Walk walk(*this);
    for (std::size_t i = 0; i < object.componentList.size(); ++i) {
        if (!object.activeInHierarchy()) return;  // a call below deactivated it again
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

void Lifecycle::DeactivateTree(GameObject& object) {
    Walk walk(*this);
    for (std::size_t i = 0; i < object.componentList.size(); ++i) {
        if (object.activeInHierarchy()) return;  // a call below activated it again
        Component& c = *object.componentList[i];
        if (c.destroyed) continue;
        Disable(c);
        scheduler.StopAll(c);
    }
}

void Lifecycle::CreateScene(Scene& scene) {
    // The objects as authored. An object moved to the persistent scene by a creation call is
    // still created here, its children with it; one made by a creation call was created as
    // it was made. Nothing is freed while the walk runs, so the pointers hold.
    Walk walk(*this);
    std::vector<GameObject*> authored;
    authored.reserve(scene.objectList.size());
    for (const auto& object : scene.objectList) authored.push_back(object.get());
    for (GameObject* object : authored)
        for (std::size_t i = 0; i < object->componentList.size(); ++i)
            Create(*object->componentList[i]);
}

// ---------------------------------------------------------------------------------------
// The frame's parts.

template <class Hook>
void Lifecycle::RunPerFrameHook(const std::vector<Component*>& list, const char* what, Hook hook) {
    // Components added during the pass wait for the next frame; none leaves the list before
    // the frame's end.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c->started || !c->isActiveAndEnabled()) continue;
        Guarded(*c, what, [c, &hook] { hook(c); });
    }
}

void Lifecycle::RunFixedUpdate() {
    RunPerFrameHook(fixedUpdateList, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
}

void Lifecycle::RunStarts() {
    // All of them before any per-frame call of this frame. A component created during this
    // pass gets its own first frame in the same pass.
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
}

void Lifecycle::RunUpdate() {
    RunPerFrameHook(updateList, "Update", [](Component* c) { c->Update(); });
}

void Lifecycle::RunLateUpdate() {
    RunPerFrameHook(lateUpdateList, "LateUpdate", [](Component* c) { c->LateUpdate(); });
}

void Lifecycle::EndFrame() {
    // A frame run from inside a walk (a host that steps from a lifecycle call) leaves its
    // destruction to that walk's end.
    if (!Walking()) RunDeferredDestruction();
    inFrame = false;
    if (!Walking()) Settle();
}

// ---------------------------------------------------------------------------------------
// Focus and quit reach every component created on an active object, once each; one made
// during the walk misses it.

template <class Hook>
void Lifecycle::Broadcast(const char* what, Hook hook) {
    Walk walk(*this);
    const std::size_t count = liveList.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = liveList[i];
        if (c->awoken && !c->destroyed && c->gameObject().activeInHierarchy())
            Guarded(*c, what, [c, &hook] { hook(c); });
    }
}

void Lifecycle::BroadcastFocus(bool hasFocus) {
    Broadcast("OnApplicationFocus", [hasFocus](Component* c) { c->OnApplicationFocus(hasFocus); });
}

void Lifecycle::BroadcastQuit() {
    Broadcast("OnApplicationQuit", [](Component* c) { c->OnApplicationQuit(); });
}

// ---------------------------------------------------------------------------------------
// Destruction.

void Lifecycle::RequestDestroy(GameObject& object) {
    if (object.destroyPending) return;
    object.destroyPending = true;
    pendingDestroyObjects.emplace_back(&object);
    if (!inFrame && !Walking()) Settle();
}

void Lifecycle::RequestDestroy(Component& component) {
    if (component.destroyQueued || component.destroyed || component.tearingDown) return;
    component.destroyQueued = true;
    pendingDestroyComponents.emplace_back(&component);
    if (!inFrame && !Walking()) Settle();
}

void Lifecycle::TearDown(Component& c) {
    if (c.destroyed || c.tearingDown) return;
    c.tearingDown = true;
    Disable(c);
    scheduler.StopAll(c);
    if (c.awoken) Call(c, "OnDestroy", [&c] { c.OnDestroy(); });
    scheduler.StopAll(c);  // OnDestroy may have started one
    c.destroyed = true;
    liveHasDestroyed = true;
}

void Lifecycle::TearDown(GameObject& object) {
    if (object.tornDown) return;
    object.destroyPending = true;
    object.tornDown = true;
    Walk walk(*this);
    // Children first. Both lists are read afresh at each step: a call may add to them, and
    // what it adds goes too.
    const auto& children = object.transform().children();
    for (std::size_t i = 0; i < children.size(); ++i) TearDown(children[i]->gameObject());
    for (std::size_t i = 0; i < object.componentList.size(); ++i)
        TearDown(*object.componentList[i]);
}

bool Lifecycle::TearDownObjectsOf(Scene& scene) {
    Walk walk(*this);
    bool any = false;
    // A call may add objects to the scene (they are torn down in a later round) or move some
    // out of it (DontDestroyOnLoad: they stay).
    for (bool more = true; more;) {
        more = false;
        for (std::size_t i = 0; i < scene.objectList.size(); ++i) {
            GameObject& object = *scene.objectList[i];
            if (object.tornDown) continue;
            TearDown(object);
            more = any = true;
        }
    }
    return any;
}

void Lifecycle::PurgeDestroyed() {
    if (!liveHasDestroyed) return;
    auto gone = [](Component* c) { return c->destroyed; };
    for (auto* list : {&liveList, &fixedUpdateList, &updateList, &lateUpdateList, &pendingStart})
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
    liveHasDestroyed = false;
}

namespace {

// The object and everything below it.
std::vector<GameObject*> Subtree(GameObject& top) {
    std::vector<GameObject*> found{&top};
    for (std::size_t i = 0; i < found.size(); ++i)
        for (Transform* child : found[i]->transform().children())
            found.push_back(&child->gameObject());
    return found;
}

}  // namespace

void Lifecycle::RunDeferredDestruction() {
    if (destroying) return;  // the loop below picks up what is asked for while it runs
    destroying = true;
    ++walkDepth;
    while (HasPendingDestruction()) {
        std::vector<Component*> components;
        for (const auto& ref : pendingDestroyComponents)
            if (Component* c = ref.get()) components.push_back(c);
        std::vector<GameObject*> objects;
        for (const auto& ref : pendingDestroyObjects)
            if (GameObject* o = ref.get()) objects.push_back(o);
        pendingDestroyComponents.clear();
        pendingDestroyObjects.clear();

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
        // What a call put under a doomed object after its teardown (a new child, a child
        // moved there) goes with it.
        for (bool swept = true; swept;) {
            swept = false;
            for (GameObject* top : tops)
                for (GameObject* object : Subtree(*top))
                    if (!object->tornDown) {
                        TearDown(*object);
                        swept = true;
                    }
        }

        PurgeDestroyed();
        scheduler.Compact();
        for (Component* c : components) {
            GameObject& owner = *c->owner;
            auto& list = owner.componentList;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [c](const auto& p) { return p.get() == c; }),
                       list.end());
            owner.ComponentsChanged();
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
    --walkDepth;
    destroying = false;
}

void Lifecycle::Settle() {
    if (settling) return;  // the loop below picks up what is asked for while it runs
    settling = true;
    do {
        RunDeferredDestruction();
        scenes.RunPendingLoads();
    } while (HasPendingDestruction() || scenes.HasPendingLoads());
    settling = false;
}

}  // namespace engine
