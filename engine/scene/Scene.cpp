/*
 * Creates a scene's objects and finds its roots: one flat list owns parents and children alike, in
 * the order they were added, and the hierarchy lives only in the transforms.
 */
#include "engine/scene/Scene.h"

#include "engine/app/Application.h"

namespace engine {

Scene::Scene(Application& app, std::string name, int buildIndex)
    : app(app), sceneName(std::move(name)), index(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::CreateGameObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this);
    // Refers to the heap object, so it holds after the move below.
    GameObject& ref = *object;
    ref.SetName(std::move(name));
    objectList.push_back(std::move(object));
    if (parent) ref.transform().SetParent(&parent->transform(), false);
    return ref;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objectList)
        if (!object->transform().parent()) roots.push_back(object.get());
    return roots;
}

}  // namespace engine
