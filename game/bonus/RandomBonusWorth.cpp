#include "game/bonus/RandomBonusWorth.h"

#include "game/core/ConvertBigIntToString.h"

namespace game {

std::string RandomBonusWorth::WorthText(const engine::BigInteger& amount) {
    return "+" + ConvertBigIntToString::ToLongString(amount);
}

std::string RandomBonusWorth::RewardText(const engine::BigInteger& amount, bool gems) {
    const bool one = amount == engine::BigInteger(1);
    return "Bonus: " + WorthText(amount) +
           (gems ? (one ? " gem" : " gems") : (one ? " coin" : " coins"));
}

void RandomBonusWorth::Awake() {
    RandomBonus* source = randomBonuse.get();
    if (!source) return;
    launched = source->onBonusLaunched.Subscribe<&RandomBonusWorth::OnLaunched>(this);
    paid = source->onBonusPaid.Subscribe<&RandomBonusWorth::OnPaid>(this);
}

void RandomBonusWorth::OnLaunched(const std::string& /*bonusText*/,
                                  const std::string& currencyName) {
    const RandomBonus* source = randomBonuse.get();
    if (!source) return;
    const auto index = static_cast<std::size_t>(source->bonusObjectCursor);
    if (index >= source->bonusObjects.size()) return;
    const bool gems = IsDonate(currencyName);
    if (engine::GameObject* icon = coinIcon.get()) icon->SetActive(!gems);
    if (engine::GameObject* icon = gemIcon.get()) icon->SetActive(gems);
    // A share of the money grows with the money while the button flies.
    amountChanged.Reset();
    if (Currency* currency = source->bonusObjects[index].currency.get())
        amountChanged = currency->onCurencyChanged.Subscribe<&RandomBonusWorth::OnAmount>(this);
    hasShown = false;
    ShowWorth();
}

bool RandomBonusWorth::IsDonate(const std::string& currencyName) const {
    const RandomBonus_Visualize* shown = view.get();
    return shown && currencyName == shown->donateCurrencyName;
}

void RandomBonusWorth::OnAmount(const engine::BigInteger& /*amount*/) {
    ShowWorth();
}

void RandomBonusWorth::ShowWorth() {
    const RandomBonus* source = randomBonuse.get();
    if (!source) return;
    const auto index = static_cast<std::size_t>(source->bonusObjectCursor);
    if (index >= source->bonusObjects.size()) return;
    engine::BigInteger worth = source->bonusObjects[index].GetBonusAmount();
    // The money changes every second; its text is made again only when the worth does.
    if (hasShown && worth == shownWorth) return;
    hasShown = true;
    if (engine::Text* text = worthText.get()) text->SetText(WorthText(worth));
    shownWorth = std::move(worth);
}

void RandomBonusWorth::OnPaid(const engine::BigInteger& amount, const std::string& currencyName) {
    // What was caught no longer follows the money; the payment itself moved it, so the
    // button goes back to what it paid.
    amountChanged.Reset();
    if (engine::Text* text = worthText.get()) text->SetText(WorthText(amount));
    shownWorth = amount;
    const bool gems = IsDonate(currencyName);
    if (RewardToast* t = toast.get())
        t->Show(RewardText(amount, gems), gems ? ui::IconKind::Gem : ui::IconKind::Coin);
}

}  // namespace game
