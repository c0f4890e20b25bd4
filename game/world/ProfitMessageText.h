#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

// One floating profit text: it starts at a screen point, flies in a straight line to its end
// point in 1 / speed seconds and fades from opaque to transparent on the way (whatever the
// alpha of the colour it was given), then hides its object.
class ProfitMessageText : public engine::Component, public engine::Copyable {
public:
    // Authored.
    engine::Ref<engine::Text> textLabel;
    engine::Ref<engine::RectTransform> textTransform;
    // State of the current flight.
    engine::Color startTextColor;
    float speed = 0;

    // Shows the object and starts a flight from `position` (screen pixels) to
    // position + finalPositionOffset. A flight still running in this slot ends: only the new
    // one goes on.
    void StartText(const std::string& text, engine::Vector2 position, float speed,
                   engine::Vector2 finalPositionOffset, engine::Color color);
    void Deactivate();

    engine::Component& CopyTo(engine::GameObject& target) const override;
    void RemapReferences(const engine::CopyMap& map) override;

private:
    engine::Routine TextDying(engine::Vector2 startPosition, engine::Vector2 finalPosition);

    engine::RoutineHandle flight;
};

}  // namespace game
