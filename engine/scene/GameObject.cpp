#include "engine/scene/GameObject.h"

#include <atomic>

#include "engine/app/Application.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene) : ownerScene(&scene), transformPart(*this) {
    ComponentsChanged();
}

void GameObject::ComponentsChanged() {
    static std::atomic<std::uint64_t> stamps{0};
    componentStamp = ++stamps;
}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component, unsigned char hooks) {
    Component& c = *component;
    c.owner = this;
    componentList.push_back(std::move(component));
    ComponentsChanged();
    Application& app = ownerScene->application();
    if (tornDown) {
        // Its object's teardown has run: the component would never get its own.
        c.destroyed = true;
        app.log().Warning("Component '" + c.TypeName() + "' added to '" + name() +
                          "' while it is destroyed: it is never created.");
        return;
    }
    app.lifecycle().Register(c, hooks);
    if (!ownerScene->isBuilding()) app.lifecycle().Create(c);
}

void GameObject::SetActive(bool value) {
    if (activeFlag == value) return;
    activeFlag = value;
    // One walk for the whole tree: nothing below is freed before every child is refreshed.
    Lifecycle::Walk walk(ownerScene->application().lifecycle());
    RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    if (tornDown) return;
    Lifecycle::Walk walk(ownerScene->application().lifecycle());
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    if (tornDown) return;
    const Transform* parent = transformPart.parent();
    const bool now = activeFlag && (!parent || parent->gameObject().activeInHierarchy());
    if (now == activeInTree) return;
    // Set first, so the calls below already see the new state (a routine cannot start from
    // OnDisable of a deactivation).
    activeInTree = now;
    if (!ownerScene->isBuilding()) {
        Lifecycle& lifecycle = ownerScene->application().lifecycle();
        if (now) {
            lifecycle.ActivateTree(*this);
        } else {
            lifecycle.DeactivateTree(*this);
        }
        if (activeInTree != now) return;  // a call turned it back, and refreshed the children
    }
    // Read afresh at each step: a call may add children.
    for (std::size_t i = 0; i < transformPart.children().size(); ++i)
        transformPart.children()[i]->gameObject().RefreshActiveInHierarchy();
}

}  // namespace engine
