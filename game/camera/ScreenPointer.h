#pragma once

#include "engine/scene/Component.h"

namespace game {

// The screen's size in inches, so a drag can be scaled to feel the same on every phone.
class ScreenPointer : public engine::Component {
public:
    float diagonalInches = 6;  // replaced at creation

    float GetDiagonalInches() const { return diagonalInches; }
    // Height over width in pixels.
    float GetScreenRation() const;

protected:
    void Awake() override { CalculateScreenDiagonal(); }

private:
    // A platform that cannot tell its density reports 0; the engine's fallback density then
    // stands in, which makes the diagonal the phone the game is tuned on.
    void CalculateScreenDiagonal();
};

}  // namespace game
