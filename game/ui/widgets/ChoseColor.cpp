/*
 * Applies a palette colour to the referenced graphic and supports copying the component.
 */
#include "game/ui/widgets/ChoseColor.h"

#include <cstddef>

#include "engine/scene/GameObject.h"

namespace game {

void ChoseColor::SetColor(int colorId) {
    if (colorId < 0 || static_cast<std::size_t>(colorId) >= colors.size()) return;
    engine::Graphic* target = graphic.get();
    if (!target) return;  // the graphic is gone: nothing to recolour
    target->color = colors[static_cast<std::size_t>(colorId)];
}

engine::Component& ChoseColor::CopyTo(engine::GameObject& target) const {
    ChoseColor& copy = target.AddComponent<ChoseColor>();
    // The copy still refers to the source's graphic until RemapReferences passes it through the
    // copy map.
    copy.graphic = graphic;
    copy.colors = colors;
    copy.SetEnabled(enabled());
    return copy;
}

void ChoseColor::RemapReferences(const engine::CopyMap& map) {
    graphic = map.Map(graphic.get());
}

}  // namespace game
