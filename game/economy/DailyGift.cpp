/*
 * Pays authored gifts in turn while an event is active. Collect takes the amount and currency from
 * NextGift, pays, moves the stored turn on and saves the event inside one save transaction. Turn
 * reads the store on each use and needs a non-empty gift list, which its callers check first.
 */
#include "game/economy/DailyGift.h"

#include "engine/app/Application.h"
#include "engine/storage/SaveStore.h"
#include "game/economy/FuelSystem.h"
#include "game/time/OneTimeEvent.h"

namespace game {

bool DailyGift::IsReady() const {
    const OneTimeEvent* event = giftEvent.get();
    return event && event->isActiveEvent() && !gifts.empty();
}

std::size_t DailyGift::Turn() const {
    const int stored = application().store().GetInt(kTurnKey, 0);
    // The remainder keeps the turn in range after the list shrinks: a stored 5 with 3 gifts gives
    // 2.
    return stored < 0 ? 0 : static_cast<std::size_t>(stored) % gifts.size();
}

engine::BigInteger DailyGift::NextGift(Currency** currency) const {
    if (currency) *currency = nullptr;
    if (gifts.empty()) return engine::BigInteger(0);
    const GiftRecord& gift = gifts[Turn()];
    if (gift.profitSeconds <= 0) {
        if (currency) *currency = donateCurrency.get();
        return engine::BigInteger(gift.gems);
    }
    if (currency) *currency = moneyCurrency.get();
    engine::BigInteger amount(0);
    if (const FuelSystem* fuel = fuelSystem.get())
        amount = fuel->GetAllEquipmentsProfit() * engine::BigInteger(gift.profitSeconds);
    const engine::BigInteger least = engine::BigInteger::ParseOrZero(gift.leastMoney);
    // At 10 a second, 3600 seconds give 36000, so a least of 50000 wins.
    return amount < least ? least : amount;
}

bool DailyGift::Collect() {
    if (!IsReady()) return false;
    Currency* currency = nullptr;
    const engine::BigInteger amount = NextGift(&currency);
    if (!currency) {
        application().log().Warning("DailyGift: '" + gameObject().name() +
                                    "' has no currency for its gift; nothing is paid.");
        return false;
    }
    const engine::SaveTransaction action(application().store());
    currency->Add(amount);
    lastGift = amount;
    lastGiftCurrency = currency;
    // Stored before onGiftCollected fires, so a listener asking NextGift sees the following gift;
    // with 3 gifts, turn 2 wraps to 0.
    application().store().SetInt(kTurnKey, static_cast<int>((Turn() + 1) % gifts.size()));
    onGiftCollected.Invoke();
    // The restarted wait is kept now rather than by the event's next second.
    if (OneTimeEvent* event = giftEvent.get()) event->SaveData();
    return true;
}

}  // namespace game
