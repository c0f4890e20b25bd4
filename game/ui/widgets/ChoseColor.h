#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Instantiate.h"

namespace game {

// Recolours a label or an image from an authored palette, so an editor event can pick a state
// colour (affordable, locked, ...) by its number.
class ChoseColor : public engine::Component, public engine::Copyable {
public:
    // Authored.
    engine::Ref<engine::Graphic> graphic;
    std::vector<engine::Color> colors;

    // Sets the graphic's colour to colors[colorId]; a number outside the palette changes
    // nothing.
    void SetColor(int colorId);

    engine::Component& CopyTo(engine::GameObject& target) const override;
    void RemapReferences(const engine::CopyMap& map) override;
};

}  // namespace game
