#pragma once

#include <vector>

#include "engine/scene/Object.h"
#include "game/ui/windows/ColorShineEffect.h"

namespace game {

// The registered shine: every one joins a class-wide registry so a window that has just
// opened can shine all the visible ones at once. Only shineColor and graphic are authored;
// every registered effect keeps the speed 5 and the hold of 3 s.
class ColorShine : public ColorShineEffect {
public:
    // In order of creation; entries are never removed and read as none once their effect is
    // destroyed.
    static std::vector<engine::Ref<ColorShine>>& allColorShines();

    // Shines every registered effect that is enabled on an active object.
    static void ShineAll();

protected:
    void Awake() override;
};

}  // namespace game
