#pragma once

#include <cstdint>

#include "engine/bignum/BigInteger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/signal/Subscription.h"
#include "game/core/Singleton.h"
#include "game/economy/Currency.h"

namespace game {

// The pointing finger that invites a new player's first taps. It stays until the money first
// rises above moneyNeedToDisableFinger through an addition (a tap, a second of income, a
// bonus); then it goes for good: the completion is stored (outside the save switch, so a
// no-save run never brings it back) and reported once to analytics.
class SimpleFingerTutorial : public Singleton<SimpleFingerTutorial> {
public:
    static constexpr const char* kSaveKey = "SimpleFingerTutorialCompleted";
    static constexpr const char* kCompletedEvent = "SimpleFinger_TutorialCompleted";

    // Authored.
    engine::Ref<Currency> moneyCurrency;
    // The tutorial ends when the money is strictly greater than this.
    std::int32_t moneyNeedToDisableFinger = 0;
    engine::Ref<engine::GameObject> fingerObject;

    // On the money's onCurrencyAdded while the tutorial runs; the amount added is not read,
    // only the total after it.
    void OnCurrencyAdded(const engine::BigInteger& addedCurrency);

    // Whether the stored state says the tutorial has ended: anything but "FALSE" (absent
    // reads as "FALSE") counts as ended, a damaged value included.
    bool IsCompleted() const;

protected:
    void Awake() override;

private:
    void ShowFinger(bool shown);

    engine::Subscription currencyAdded;
};

}  // namespace game
