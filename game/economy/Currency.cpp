#include "game/economy/Currency.h"

#include "engine/app/Application.h"
#include "game/core/GameSettings.h"

namespace game {

void Currency::Awake() {
    const std::string text = GameSettings::GetSaveLoadGameData()
                                 ? application().store().GetString(SaveKey(), startCurrencyCount)
                                 : startCurrencyCount;
    currencyCount = BigInteger::ParseOrZero(text);
}

bool Currency::HasCurrency(const BigInteger& count) {
    if (currencyCount >= count) return true;
    onHasNotCurrency.Invoke();
    return false;
}

bool Currency::Buy(const BigInteger& price) {
    if (HasCurrency(price)) {
        currencyCount -= price;
        SaveCurrency();
        return true;
    }
    onHasNotCurrencyEditorEvent.Invoke();
    return false;
}

void Currency::Add(const BigInteger& currencyAdd) {
    // Copied first: a listener may change this currency while the announcement runs.
    const BigInteger added = currencyAdd;  // NOLINT(performance-unnecessary-copy-initialization)
    currencyCount += added;
    SaveCurrency();
    onCurrencyAdded.Invoke(added);
}

void Currency::SaveCurrency() {
    if (GameSettings::GetSaveLoadGameData())
        application().store().SetString(SaveKey(), currencyCount.ToString());
    const BigInteger amount = currencyCount;
    onCurencyChanged.Invoke(amount);
}

}  // namespace game
