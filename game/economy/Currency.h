#pragma once

#include <string>

#include "engine/bignum/BigInteger.h"
#include "engine/scene/Component.h"
#include "engine/signal/EditorEvent.h"
#include "engine/signal/SubscriberList.h"
#include "game/core/StoredValues.h"

namespace engine {
class Scene;
}

namespace game {

// A named, persistent amount of one kind of value (money, the premium currency). Every
// change is written to the save store first and announced second.
class Currency : public engine::Component {
public:
    using BigInteger = engine::BigInteger;

    // Authored.
    std::string currencyName;
    std::string startCurrencyCount = "0";
    engine::EditorEvent<> onHasNotCurrencyEditorEvent;

    // Run time.
    BigInteger currencyCount;
    engine::SubscriberList<> onHasNotCurrency;
    engine::SubscriberList<const BigInteger&> onCurrencyAdded;
    engine::SubscriberList<const BigInteger&> onCurencyChanged;

    // True when the amount is at least count; otherwise announces the shortage.
    bool HasCurrency(const BigInteger& count);
    // Pays price when the amount allows it; a refusal is announced to onHasNotCurrency and
    // then to onHasNotCurrencyEditorEvent, and changes nothing.
    bool Buy(const BigInteger& price);
    void Add(const BigInteger& currencyAdd);
    BigInteger GetCurrency() const { return currencyCount; }
    const std::string& GetCurrencyName() const { return currencyName; }

    std::string SaveKey() const { return "Currency_" + currencyName; }

protected:
    void Awake() override;

private:
    void SaveCurrency();

    // An unreadable stored amount, kept until the key is first written again.
    StoredValueRecovery amountRecovery;
    // The amount's text for the store, one buffer for every save.
    std::string savedText;
};

// A new object named `name` holding the currency `name`, starting at `start` (decimal text):
// how the game scene, the tests' scenes and the benchmarks author one.
Currency& AddCurrency(engine::Scene& scene, const std::string& name, const std::string& start);

}  // namespace game
