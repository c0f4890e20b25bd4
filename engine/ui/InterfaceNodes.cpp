/*
 * Keeps a cache from scene objects to their interface components, so a walk of the hierarchy pays
 * for type casts only after an object's component list changed. A lookup hashes the object's
 * address, probes a table of indices and reaches a heap-allocated entry, whose stamp decides
 * whether the stored node still holds. The table is derived from the entry list and is rebuilt
 * whenever it grows or entries are dropped.
 */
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

// Multiplies the address, less its low four bits, by a large odd constant and takes bits from the
// upper half of the product. The final mask replaces a modulo, which works only while the table
// size is a power of two.
std::size_t InterfaceNodes::Home(const GameObject* object) const {
    const auto bits = reinterpret_cast<std::uintptr_t>(object) >> 4;
    return static_cast<std::size_t>(bits * 0x9E3779B97F4A7C15ull >> 32) & (table.size() - 1);
}

// Needs a power of two above the number of entries: the probe stops only at a free slot, so a full
// table would loop forever.
void InterfaceNodes::Rehash(std::size_t size) {
    table.assign(size, kNone);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::size_t at = Home(entries[i]->object);
        while (table[at] != kNone) at = (at + 1) & (size - 1);
        table[at] = static_cast<std::uint32_t>(i);
    }
}

InterfaceNodes::Entry& InterfaceNodes::EntryOf(const GameObject& object) {
    if (table.empty()) Rehash(64);
    std::size_t at = Home(&object);
    for (; table[at] != kNone; at = (at + 1) & (table.size() - 1))
        if (entries[table[at]]->object == &object) return *entries[table[at]];
    table[at] = static_cast<std::uint32_t>(entries.size());
    Entry& entry = *entries.emplace_back(std::make_unique<Entry>());
    entry.object = &object;
    // Growing comes after the insertion, so the new entry is placed again with the rest: the 33rd
    // makes 66 > 64 and the table goes to 128.
    if (entries.size() * 2 > table.size()) Rehash(table.size() * 2);
    return entry;
}

const InterfaceNode& InterfaceNodes::Find(const GameObject& object) {
    Entry& entry = EntryOf(object);
    entry.used = true;
    if (entry.componentsStamp == object.componentsStamp()) return entry.node;
    entry.componentsStamp = object.componentsStamp();
    InterfaceNode& node = entry.node;
    node.graphics.clear();
    node.canvas = nullptr;
    node.rect = nullptr;
    node.text = nullptr;
    node.group = nullptr;
    node.element = nullptr;
    node.safeArea = nullptr;
    node.mask = nullptr;
    // Returns whether the cast matched, not whether the slot was filled, so a second component of
    // a kind still ends the chain of casts below.
    const auto first = [](auto*& slot, auto* found) {
        if (found && !slot) slot = found;
        return found != nullptr;
    };
    for (const auto& c : object.components()) {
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

// An entry survives if Find touched it since the previous call. Erasing shifts the indices, so the
// table must be rebuilt, and nodes of dropped entries must no longer be used.
void InterfaceNodes::DropUnused() {
    std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return !e->used; });
    for (const std::unique_ptr<Entry>& e : entries) e->used = false;
    std::size_t size = 64;
    while (entries.size() * 2 > size) size *= 2;
    Rehash(size);
}

}  // namespace engine
