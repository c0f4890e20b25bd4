/*
 * Shows the finger until a stored completion flag is set. If the flag is already there at waking,
 * nothing is subscribed; otherwise each money addition checks the new total, and the first one
 * above the limit ends the subscription, hides the finger, stores the flag and sends the event.
 */
#include "game/world/SimpleFingerTutorial.h"

#include "engine/app/Application.h"
#include "game/services/MyAnalytics.h"

namespace game {

namespace {
// These texts are what the store holds, so changing them would change how existing saves are read.
constexpr const char* kNotCompleted = "FALSE";
constexpr const char* kCompleted = "TRUE";
}  // namespace

bool SimpleFingerTutorial::IsCompleted() const {
    return application().store().GetString(kSaveKey, kNotCompleted) != kNotCompleted;
}

void SimpleFingerTutorial::Awake() {
    if (IsCompleted()) {
        ShowFinger(false);
        return;
    }
    ShowFinger(true);
    if (Currency* money = moneyCurrency.get()) {
        currencyAdded =
            money->onCurrencyAdded.Subscribe<&SimpleFingerTutorial::OnCurrencyAdded>(this);
    } else {
        application().log().Warning(
            "SimpleFingerTutorial: no money currency is set; the finger stays until one is");
    }
}

void SimpleFingerTutorial::OnCurrencyAdded(const engine::BigInteger& /*addedCurrency*/) {
    Currency* money = moneyCurrency.get();
    // With a limit of 10, a total of 10 keeps the finger and 11 removes it.
    if (!money || !(money->GetCurrency() > std::int64_t{moneyNeedToDisableFinger})) return;
    // Unsubscribed first: the event below may reach code that adds money again, and the
    // tutorial must end exactly once.
    currencyAdded.Reset();
    ShowFinger(false);
    application().store().SetString(kSaveKey, kCompleted);
    if (MyAnalytics* analytics = MyAnalytics::Instance()) analytics->SimpleEvent(kCompletedEvent);
}

void SimpleFingerTutorial::ShowFinger(bool shown) {
    if (engine::GameObject* finger = fingerObject.get()) finger->SetActive(shown);
}

}  // namespace game
