/*
 * Caches the interface components of objects by address. Find rebuilds an entry when the object's
 * component count or id sum differs, and DropUnused sweeps out entries that Find has not marked
 * since the previous sweep.
 */
#include "engine/ui/InterfaceNodes.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

InterfaceNodes& InterfaceNodes::Of(Application& app) {
    return app.Statics<InterfaceNodes>();
}

const InterfaceNode& InterfaceNodes::Find(const GameObject& object) {
    const auto& components = object.components();
    // Replacing component 5 with a new component 9 keeps the count but raises the sum by 4, so the
    // change shows.
    std::uint64_t idSum = 0;
    for (const auto& c : components) idSum += c->InstanceId();
    Entry& entry = entries[&object];
    entry.used = true;
    if (entry.count == components.size() && entry.idSum == idSum) return entry.node;
    entry.count = components.size();
    entry.idSum = idSum;
    entry.node.canvas = nullptr;
    entry.node.rect = nullptr;
    entry.node.graphics.clear();
    for (const auto& c : components) {
        if (auto* graphic = dynamic_cast<Graphic*>(c.get()))
            entry.node.graphics.push_back(graphic);
        else if (auto* rect = dynamic_cast<const RectTransform*>(c.get()); rect && !entry.node.rect)
            entry.node.rect = rect;
        else if (auto* canvas = dynamic_cast<const Canvas*>(c.get()); canvas && !entry.node.canvas)
            entry.node.canvas = canvas;
    }
    // unordered_map keeps element references valid as it grows, so callers may hold this one
    // across other Find calls, until DropUnused erases the entry.
    return entry.node;
}

void InterfaceNodes::DropUnused() {
    for (auto it = entries.begin(); it != entries.end();) {
        if (!it->second.used) {
            it = entries.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace engine
