#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/signal/Subscription.h"
#include "game/economy/Currency.h"

namespace game {

enum class CurrenctEventType { moreThen = 0, lessThen = 1, equals = 2 };

// One threshold rule: fires its action when the watched amount becomes greater than, less
// than or equal to comparedValue. Authored inside CurrencyEvents, not a component.
struct CurrencyEvent {
    engine::Ref<Currency> currency;  // set from the owning CurrencyEvents at creation
    std::string currencyEventName_ForInspectorOnly;
    bool repeatEvent = true;
    CurrenctEventType currencyEventType = CurrenctEventType::moreThen;
    std::int64_t comparedValue = 0;
    engine::EditorEvent<> action;

    void CheckEvent(const engine::BigInteger& currencyCount);
    void UnsubscribeEvent();
};

// Attaches threshold rules to one currency; they are tested on every change of its amount,
// in array order, and never at load time. The rules stay subscribed as long as this
// component lives (a non-repeating one until it first fires) and no longer.
class CurrencyEvents : public engine::Component {
public:
    engine::Ref<Currency> currency;
    // The rules subscribe by address: author the whole array before the scene is created.
    std::vector<CurrencyEvent> curencyEvents;

protected:
    void Awake() override;

private:
    std::vector<engine::Subscription> ruleSubscriptions;
};

}  // namespace game
