#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/bignum/BigInteger.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/signal/EditorEvent.h"
#include "game/economy/Currency.h"

namespace game {

class FuelSystem;
class OneTimeEvent;

// One daily gift: money worth `profitSeconds` of what the machines earn a second (never less
// than `leastMoney`), or `gems` of the premium currency when it names no seconds.
struct GiftRecord {
    std::int64_t profitSeconds = 0;
    std::string leastMoney = "0";
    int gems = 0;
};

// The gift a one-time event unlocks: while `giftEvent` is active, Collect pays the next of
// the authored gifts (they take turns, the turn kept under kTurnKey) and fires
// onGiftCollected, which the scene wires to the event's RestartEvent. The gift, the turn and
// the event's new wait become durable together, so a quit right after collecting never
// finds the same gift waiting again.
class DailyGift : public engine::Component {
public:
    static constexpr const char* kTurnKey = "DailyGift_Turn";

    // Authored.
    engine::Ref<OneTimeEvent> giftEvent;
    engine::Ref<Currency> moneyCurrency;
    engine::Ref<Currency> donateCurrency;
    engine::Ref<FuelSystem> fuelSystem;
    std::vector<GiftRecord> gifts;
    engine::EditorEvent<> onGiftCollected;

    // State: what the last collection paid, and in which currency.
    engine::BigInteger lastGift;
    engine::Ref<Currency> lastGiftCurrency;

    bool IsReady() const;
    // What the next gift pays now, and in which currency (null when nothing is authored).
    engine::BigInteger NextGift(Currency** currency) const;
    // False, paying nothing, while the event waits or no gift is authored.
    bool Collect();

private:
    std::size_t Turn() const;
};

}  // namespace game
