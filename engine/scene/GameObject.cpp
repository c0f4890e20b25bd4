#include "engine/scene/GameObject.h"

#include "engine/app/Application.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene) : ownerScene(&scene), transformPart(*this) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner = this;
    componentList.push_back(std::move(component));
    Application& app = ownerScene->application();
    app.Register(c);
    if (!ownerScene->isBuilding() && activeInTree) app.Create(c);
}

void GameObject::SetActive(bool value) {
    if (activeFlag == value) return;
    activeFlag = value;
    RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transformPart.parent();
    const bool now = activeFlag && (!parent || parent->gameObject().activeInHierarchy());
    if (now == activeInTree) return;
    Application& app = ownerScene->application();
    if (now) {
        activeInTree = true;
        if (!ownerScene->isBuilding()) app.ActivateTree(*this);
    } else {
        if (!ownerScene->isBuilding()) app.DeactivateTree(*this);
        activeInTree = false;
    }
    for (Transform* child : transformPart.children())
        child->gameObject().RefreshActiveInHierarchy();
}

}  // namespace engine
