/*
 * Loads the amount when the component is created, then sends both payments and deposits through
 * SaveCurrency, which stores the new amount before announcing it on onCurencyChanged. Buy asks
 * HasCurrency first, so a refusal touches neither the amount nor the store. With the save switch
 * off, the amount starts from the authored text and changes are announced without being stored.
 */
#include "game/economy/Currency.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameSettings.h"
#include "game/core/StoredValues.h"

namespace game {

void Currency::Awake() {
    currencyCount = GameSettings::GetSaveLoadGameData()
                        ? LoadStoredAmount(application().store(), application().log(), SaveKey(),
                                           startCurrencyCount, amountRecovery)
                        : BigInteger::ParseOrZero(startCurrencyCount);
}

bool Currency::HasCurrency(const BigInteger& count) {
    if (currencyCount >= count) return true;
    onHasNotCurrency.Invoke();
    return false;
}

bool Currency::Buy(const BigInteger& price) {
    // An exact match passes: an amount of 50 pays a price of 50 and leaves 0.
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
    if (GameSettings::GetSaveLoadGameData()) {
        engine::SaveStore& store = application().store();
        amountRecovery.BeforeOverwrite(store);
        currencyCount.WriteDecimalTo(savedText);
        store.SetString(SaveKey(), savedText);
    }
    // A listener may call Buy or Add and so re-enter this method; the copy keeps the amount steady
    // for the listeners after it.
    const BigInteger amount = currencyCount;
    onCurencyChanged.Invoke(amount);
}

Currency& AddCurrency(engine::Scene& scene, const std::string& name, const std::string& start) {
    auto& currency = scene.CreateGameObject(name).AddComponent<Currency>();
    currency.currencyName = name;
    currency.startCurrencyCount = start;
    return currency;
}

}  // namespace game
