/*
 * Keeps the list of loadable scenes and carries a load from request to running scene. A valid
 * request is queued while a frame or a lifecycle walk runs, and carried out at once otherwise; the
 * lifecycle drains the queue later. A load first unloads the old scenes in single mode, then runs
 * the builder on an empty scene and makes the creation calls, all inside one walk. Scenes own
 * their objects, so unloading finishes the teardown calls before it frees anything.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/scene/Lifecycle.h"

namespace engine {

SceneManager::~SceneManager() = default;

int SceneManager::AddScene(std::string name, Builder builder) {
    definitions.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(definitions.size()) - 1;
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    // With two scenes of the same name the first wins: for A, B, A the name A gives 0, and the
    // third is reached only by index 2.
    for (std::size_t i = 0; i < definitions.size(); ++i)
        if (definitions[i].name == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        app.log().Error("Scene '" + name + "' is not in the scene list.");
        return;
    }
    LoadScene(index, mode);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    Request(buildIndex, mode, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto operation = std::make_shared<AsyncOperation>();
    Request(buildIndex, mode, operation);
    return operation;
}

void SceneManager::Request(int buildIndex, LoadSceneMode mode,
                           std::shared_ptr<AsyncOperation> operation) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        app.log().Error("Scene number " + std::to_string(buildIndex) +
                        " is not in the scene list.");
        if (operation) operation->refused = true;
        return;
    }
    if (closing) {
        if (operation) operation->refused = true;
        return;
    }
    // A single-mode load frees scenes, and the running frame or walk may still hold pointers into
    // them, so the request waits.
    if (app.InFrame() || app.lifecycle().Walking()) {
        pending.push_back({buildIndex, mode, std::move(operation)});
    } else {
        LoadNow(buildIndex, mode, operation.get());
    }
}

void SceneManager::RunPendingLoads() {
    // A load asked for by one of these (from a creation call) runs after it, once its
    // creation walk has ended.
    auto loads = std::move(pending);
    // A moved-from vector has no promised content; it must be empty before the loads below add
    // requests to it.
    pending.clear();
    for (const auto& load : loads) LoadNow(load.buildIndex, load.mode, load.operation.get());
}

void SceneManager::LoadNow(int buildIndex, LoadSceneMode mode, AsyncOperation* operation) {
    {
        // One walk for the whole load: what its calls destroy or load waits for its end.
        Lifecycle::Walk walk(app.lifecycle());
        BuildAndCreate(buildIndex, mode);
    }
    // Done once the walk has ended, so what the creation calls destroyed is gone too.
    if (operation) {
        operation->progress = 1;
        operation->isDone = true;
    }
}

void SceneManager::BuildAndCreate(int buildIndex, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) Unload(true);
    const Definition& definition = definitions[buildIndex];
    loaded.push_back(std::make_unique<Scene>(app, definition.name, buildIndex));
    Scene& scene = *loaded.back();
    Scene* previousActive = activeScene;
    activeScene = &scene;
    try {
        definition.builder(scene);
    } catch (const std::exception& e) {
        // What the builder made before it threw stays: the scene remains loaded and still gets its
        // creation calls.
        app.log().Error("Scene '" + definition.name + "' failed to build: " + e.what());
    }
    // The new scene is active while its builder runs; an additive load hands the role back before
    // the creation calls, unless no scene was active before.
    if (mode == LoadSceneMode::Additive && previousActive) activeScene = previousActive;
    scene.building = false;
    app.lifecycle().CreateScene(scene);
}

void SceneManager::Unload(bool keepPersistent) {
    Lifecycle& lifecycle = app.lifecycle();
    Lifecycle::Walk walk(lifecycle);
    // The persistent scene may first be made by one of the teardown calls.
    auto goes = [&](const Scene* scene) { return !keepPersistent || scene != persistent; };
    // A teardown call may make objects, even a scene: go round until a whole round finds
    // nothing left.
    for (bool more = true; more;) {
        more = false;
        for (std::size_t i = 0; i < loaded.size(); ++i)
            if (goes(loaded[i].get()) && lifecycle.TearDownObjectsOf(*loaded[i])) more = true;
    }
    // The lifecycle's lists hold raw pointers to components, so the destroyed ones are dropped
    // from them before the scenes free the memory.
    lifecycle.PurgeDestroyed();
    if (goes(activeScene)) activeScene = nullptr;
    std::erase_if(loaded, [&](const auto& scene) { return goes(scene.get()); });
    if (!keepPersistent) persistent = nullptr;
}

Scene& SceneManager::PersistentScene() {
    if (!persistent) {
        loaded.push_back(std::make_unique<Scene>(app, "DontDestroyOnLoad", -1));
        persistent = loaded.back().get();
        persistent->building = false;
    }
    return *persistent;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    Scene& target = PersistentScene();
    if (object.transform().parent()) {
        app.log().Warning("DontDestroyOnLoad only works for root objects ('" + object.name() +
                          "').");
        return;
    }
    Scene& source = object.scene();
    if (&source == &target) return;
    // Move the whole subtree, keeping the authored order inside each scene.
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack{&object.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        subtree.push_back(&t->gameObject());
        for (Transform* child : t->children()) stack.push_back(child);
    }
    auto& from = source.objectList;
    for (auto it = from.begin(); it != from.end();) {
        // Walks the scene's list, not the subtree, so its order carries over: with A1 under A, the
        // list A, B, A1 leaves B and moves A, A1. Only the owning pointer moves, so pointers to
        // the object still hold.
        if (std::find(subtree.begin(), subtree.end(), it->get()) != subtree.end()) {
            (*it)->ownerScene = &target;
            target.objectList.push_back(std::move(*it));
            it = from.erase(it);
        } else {
            ++it;
        }
    }
}

void SceneManager::UnloadAll() {
    // Set before the teardown calls, so a load they ask for is refused. The queue is emptied first
    // too, or the end of Unload's walk could run it.
    closing = true;
    for (const auto& load : pending)
        if (load.operation) load.operation->refused = true;
    pending.clear();
    Unload(false);
}

}  // namespace engine
