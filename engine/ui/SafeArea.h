#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Instantiate.h"

namespace engine {

// Keeps its object's rectangle on the part of the screen nothing covers (Screen::safeArea:
// away from a notch, rounded corners, a home indicator), so what hangs from it stays
// readable and reachable. Each edge can be let out to the parent's edge instead (a background
// that runs under the home indicator). The canvas fits it before it lays out groups, on every
// change of the screen or its margins.
class SafeArea : public Component, public Copyable {
public:
    bool keepLeft = true;
    bool keepRight = true;
    bool keepTop = true;
    bool keepBottom = true;

    Component& CopyTo(GameObject& target) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
