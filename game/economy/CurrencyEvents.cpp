/*
 * Tests threshold rules against a currency's amount whenever it announces a change. Awake hands
 * each rule the currency and subscribes it by address; CheckEvent runs the action, then lets
 * UnsubscribeEvent drop a rule that does not repeat.
 */
#include "game/economy/CurrencyEvents.h"

namespace game {

void CurrencyEvent::CheckEvent(const engine::BigInteger& currencyCount) {
    bool holds = false;
    switch (currencyEventType) {
        case CurrenctEventType::equals:
            holds = currencyCount == comparedValue;
            break;
        case CurrenctEventType::moreThen:
            holds = currencyCount > comparedValue;
            break;
        case CurrenctEventType::lessThen:
            holds = currencyCount < comparedValue;
            break;
    }
    // Only the present amount counts, not the previous result: a repeating moreThen rule at 100
    // fires at 150 and again at 160.
    if (!holds) return;
    action.Invoke();
    UnsubscribeEvent();
}

void CurrencyEvent::UnsubscribeEvent() {
    if (repeatEvent) return;
    // By hand: the owning component's subscription then has nothing left to take out.
    if (Currency* watched = currency.get())
        watched->onCurencyChanged.Remove<&CurrencyEvent::CheckEvent>(this);
}

void CurrencyEvents::Awake() {
    ruleSubscriptions.clear();
    ruleSubscriptions.reserve(curencyEvents.size());
    for (CurrencyEvent& rule : curencyEvents) {
        rule.currency = currency;
        ruleSubscriptions.push_back(
            currency->onCurencyChanged.Subscribe<&CurrencyEvent::CheckEvent>(&rule));
    }
}

}  // namespace game
