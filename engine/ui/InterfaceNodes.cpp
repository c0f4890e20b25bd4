#include "engine/ui/InterfaceNodes.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"

namespace engine {

InterfaceNodes& InterfaceNodes::Of(Application& app) {
    return app.Statics<InterfaceNodes>();
}

const InterfaceNode& InterfaceNodes::Find(const GameObject& object) {
    const auto& components = object.components();
    std::uint64_t idSum = 0;
    for (const auto& c : components) idSum += c->InstanceId();
    Entry& entry = entries[&object];
    entry.used = true;
    if (entry.count == components.size() && entry.idSum == idSum) return entry.node;
    entry.count = components.size();
    entry.idSum = idSum;
    InterfaceNode& node = entry.node;
    node.graphics.clear();
    node.canvas = nullptr;
    node.rect = nullptr;
    node.text = nullptr;
    node.group = nullptr;
    node.element = nullptr;
    node.safeArea = nullptr;
    node.mask = nullptr;
    const auto first = [](auto*& slot, auto* found) {
        if (found && !slot) slot = found;
        return found != nullptr;
    };
    for (const auto& c : components) {
        Component* component = c.get();
        if (auto* graphic = dynamic_cast<Graphic*>(component)) {
            node.graphics.push_back(graphic);
            first(node.text, dynamic_cast<Text*>(graphic));
        } else if (!first(node.rect, dynamic_cast<RectTransform*>(component)) &&
                   !first(node.canvas, dynamic_cast<const Canvas*>(component)) &&
                   !first(node.group, dynamic_cast<LayoutGroup*>(component)) &&
                   !first(node.element, dynamic_cast<LayoutElement*>(component)) &&
                   !first(node.safeArea, dynamic_cast<SafeArea*>(component))) {
            first(node.mask, dynamic_cast<const RectMask*>(component));
        }
    }
    return node;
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
