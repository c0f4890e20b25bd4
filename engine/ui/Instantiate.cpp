/*
 * Copies an object tree in two passes. CopyTree walks it depth first, making objects and
 * components and recording each pair in the map; then the copies remap their references through
 * that map. The new root stays inactive until both passes are done.
 */
#include "engine/ui/Instantiate.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

struct Copier {
    Scene& scene;
    CopyMap map;
    std::vector<Copyable*> copies;

    void CopyTree(const GameObject& original, GameObject& copy) {
        map.Add(original, copy);
        const Transform& from = original.transform();
        copy.transform().SetLocalPosition(from.localPosition());
        copy.transform().SetLocalRotation(from.localRotation());
        copy.transform().SetLocalScale(from.localScale());
        for (const Component* component : original.GetComponents<Component>()) {
            const auto* copyable = dynamic_cast<const Copyable*>(component);
            if (!copyable) {
                scene.application().log().Warning("Instantiate: " + component->TypeName() +
                                                  " on '" + original.name() +
                                                  "' cannot be copied; the copy goes without it.");
                continue;
            }
            Component& made = copyable->CopyTo(copy);
            map.Add(*component, made);
            // CopyTo returns a plain Component, so a cast across to Copyable is needed to reach
            // RemapReferences later.
            if (auto* c = dynamic_cast<Copyable*>(&made)) copies.push_back(c);
        }
        for (const Transform* child : original.transform().children()) {
            const GameObject& childOriginal = child->gameObject();
            GameObject& childCopy = scene.CreateGameObject(childOriginal.name(), &copy);
            // The child can take its own flag at once, because the root above it is still
            // inactive.
            childCopy.SetActive(childOriginal.activeSelf());
            CopyTree(childOriginal, childCopy);
        }
    }
};

}  // namespace

GameObject& Instantiate(const GameObject& original, GameObject* parent) {
    // The parent decides the scene, which may differ from the original's.
    Scene& scene = parent ? parent->scene() : original.scene();
    GameObject& root = scene.CreateGameObject(original.name(), parent);
    // Held inactive while it is assembled: nothing in it is created before it is complete.
    root.SetActive(false);
    Copier copier{scene, {}, {}};
    copier.CopyTree(original, root);
    // This waits for the full map: a component may refer to an object copied after it, and Map
    // would return the original for that.
    for (Copyable* copy : copier.copies) copy->RemapReferences(copier.map);
    root.SetActive(original.activeSelf());
    return root;
}

}  // namespace engine
