#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/economy/Currency.h"

namespace game {

// A camp on the site: a tap pays twice its authored profit (ten times during "X5TapBonus"),
// with the same message, camera follow and feedback as a machine. The amounts are worked out
// in 32-bit arithmetic, so `profit` x 10 must fit in a signed 32-bit integer.
class CampInWorld : public engine::Component {
public:
    static constexpr std::int32_t kProfitDoubling = 2;

    // Authored.
    std::int32_t profit = 0;
    engine::Ref<Currency> moneyCurrency;
    engine::Ref<engine::GameObject> pointTransform;  // the camera follows it after a tap

    // One paying tap, as one save transaction. Ignored while the camera scrolls.
    void OnCampTap();
};

}  // namespace game
