#pragma once

#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"

namespace game {

// What both shine kinds do: fade the graphic from its normal colour to shineColor at
// shineSpeed per second, hold it `seconds` of game time, fade back at the same speed. One
// shine at a time; disabling the effect ends it and puts the normal colour back at once.
class ColorShineEffect : public engine::Component {
public:
    // Taken from the graphic at creation: the colour every shine returns to, even when the
    // graphic has been recoloured since.
    engine::Color startColor;
    engine::Color shineColor;
    engine::Ref<engine::Graphic> graphic;
    float shineSpeed = 5;
    float seconds = 3;
    // State: 0 is the normal colour, 1 the shine colour.
    float colorRange = 0;
    // True from the start of a shine until it has faded out or the effect is disabled.
    bool shineNow = false;

    // Starts a shine from the normal colour, replacing one under way. On an inactive object
    // it does nothing: no routine can run there and nothing of it would show.
    void Shine();

protected:
    ColorShineEffect() = default;
    void Awake() override;
    void OnDisable() override;

private:
    void SetColor();
    engine::Routine ShineNumerator();
};

}  // namespace game
