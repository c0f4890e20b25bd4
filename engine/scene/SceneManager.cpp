#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/app/Application.h"

namespace engine {

SceneManager::~SceneManager() = default;

int SceneManager::AddScene(std::string name, Builder builder) {
    definitions.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(definitions.size()) - 1;
}

int SceneManager::BuildIndexOf(const std::string& name) const {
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
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        app.log().Error("Scene number " + std::to_string(buildIndex) +
                        " is not in the scene list.");
        return;
    }
    if (app.InFrame()) {
        pending.push_back({buildIndex, mode});
    } else {
        LoadNow(buildIndex, mode);
    }
}

void SceneManager::RunPendingLoads() {
    // A load may ask for another load; those wait for the end of the next frame.
    auto loads = std::move(pending);
    pending.clear();
    for (const auto& load : loads) LoadNow(load.buildIndex, load.mode);
}

void SceneManager::LoadNow(int buildIndex, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        std::vector<std::unique_ptr<Scene>> keep;
        for (auto& scene : loaded) {
            if (scene.get() == persistent) {
                keep.push_back(std::move(scene));
                continue;
            }
            app.TearDown(*scene);
        }
        app.PurgeDestroyed();
        loaded = std::move(keep);
        activeScene = nullptr;
    }
    const Definition& definition = definitions[buildIndex];
    loaded.push_back(std::make_unique<Scene>(app, definition.name, buildIndex));
    Scene& scene = *loaded.back();
    Scene* previousActive = activeScene;
    activeScene = &scene;
    try {
        definition.builder(scene);
    } catch (const std::exception& e) {
        app.log().Error("Scene '" + definition.name + "' failed to build: " + e.what());
    }
    if (mode == LoadSceneMode::Additive && previousActive) activeScene = previousActive;
    scene.building = false;
    app.RunCreation(scene);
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
    for (auto& scene : loaded) app.TearDown(*scene);
    app.PurgeDestroyed();
    loaded.clear();
    activeScene = nullptr;
    persistent = nullptr;
}

}  // namespace engine
