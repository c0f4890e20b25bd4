/*
 * Shows one mine's prices and swaps the row's look when the mine announces its purchase. Awake
 * subscribes and writes both prices; after that the row changes only through the two handlers, and
 * Buy just passes the click on and answers with haptics.
 */
#include "game/ui/shop/MineInShop.h"

#include "engine/app/Application.h"
#include "game/core/ConvertBigIntToString.h"
#include "game/services/Haptic.h"

namespace game {

void MineInShop::Awake() {
    BuyableObject* target = mine.get();
    // With no mine nothing is subscribed or written, and Awake does not try again later.
    if (!target) {
        application().log().Error("MineInShop: '" + gameObject().name() +
                                  "' has no mine; the panel stays empty.");
        return;
    }
    subscriptions.push_back(target->onAvailable.Subscribe<&MineInShop::OnAvailable>(this));
    subscriptions.push_back(target->onPurchased.Subscribe<&MineInShop::OnPurchased>(this));
    // Mine prices never change, so the labels are written once.
    if (engine::Text* text = price.get())
        text->SetText(ConvertBigIntToString::ToLongString(target->GetPrice()));
    if (engine::Text* text = donatePrice.get())
        text->SetText(ConvertBigIntToString::ToLongString(target->GetDonatePrice()));
}

void MineInShop::OnAvailable(bool available) {
    gameObject().SetActive(available);
}

void MineInShop::OnPurchased() {
    if (engine::GameObject* look = notPurchasedGo.get()) look->SetActive(false);
    if (engine::GameObject* look = purchasedGo.get()) look->SetActive(true);
}

void MineInShop::Buy(bool donate) {
    BuyableObject* target = mine.get();
    // A null mine counts as a refusal, with the same triple haptic as a failed Upgrade.
    const bool bought = target && target->Upgrade(donate);
    Haptic* haptic = Haptic::GetSingleton();
    if (!haptic) return;
    if (bought) {
        haptic->SingleMediumTaptic();
    } else {
        haptic->RepeatMediumTaptic(3);
    }
}

}  // namespace game
