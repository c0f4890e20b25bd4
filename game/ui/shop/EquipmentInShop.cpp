/*
 * Keeps one shop row in step with its equipment. Start subscribes to the equipment's signals and
 * then asks it to send its current data, so the same handlers fill the row at first and redraw it
 * later. Buy and ShowInWorld pass clicks to the equipment and add haptic and tap feedback; Buy
 * writes no label itself, because the changes return through the handlers.
 */
#include "game/ui/shop/EquipmentInShop.h"

#include <string>

#include "engine/app/Application.h"
#include "game/core/ConvertBigIntToString.h"
#include "game/services/Haptic.h"
#include "game/ui/widgets/SomeButtonTap.h"

namespace game {

namespace {
constexpr engine::Color kProfitGreen{0.36f, 0.8f, 0.36f, 1};
constexpr const char* kProfitPrefix = "(X2) ";
}  // namespace

void EquipmentInShop::Start() {
    // Hidden before the refresh below, because Purchased shows the marker again for equipment that
    // is already owned; hiding it afterwards would undo that.
    if (engine::GameObject* marker = mapMarkerButton.get()) marker->SetActive(false);
    Equipment* piece = equipment.get();
    if (!piece) {
        application().log().Error("EquipmentInShop: '" + gameObject().name() +
                                  "' has no equipment; the panel stays empty.");
        return;
    }
    subscriptions.push_back(
        piece->onProfitChanged.Subscribe<&EquipmentInShop::OnProfitDataChanged>(this));
    subscriptions.push_back(
        piece->onPriceChanged.Subscribe<&EquipmentInShop::OnPriceDataChanged>(this));
    subscriptions.push_back(
        piece->onLevelChanged.Subscribe<&EquipmentInShop::OnLevelDataChanged>(this));
    subscriptions.push_back(piece->onAvailable.Subscribe<&EquipmentInShop::OnAvailable>(this));
    subscriptions.push_back(piece->onPurchased.Subscribe<&EquipmentInShop::Purchased>(this));
    // Has to follow the subscriptions: whatever is sent before them would miss this row. The
    // donate price has no handler here, so it is written once, right after.
    piece->UpdateSubscribersData();
    if (engine::Text* text = donatePrice.get())
        text->SetText(ConvertBigIntToString::ToLongString(piece->GetDonatePrice()));
    // Equipment with no predecessor never announces availability, and its world object has
    // set its kind by now.
    ShowKindIcon();
}

void EquipmentInShop::OnProfitDataChanged(const engine::BigInteger& value) {
    engine::Text* text = profit.get();
    if (!text) return;
    // The equipment already sends the doubled profit; the prefix only says so.
    text->color = kProfitGreen;
    text->SetText(kProfitPrefix + ConvertBigIntToString::ToLongString(value));
}

void EquipmentInShop::OnPriceDataChanged(const engine::BigInteger& price) {
    const std::string text = ConvertBigIntToString::ToLongString(price);
    if (engine::Text* label = priceText.get()) label->SetText(text);
    if (engine::Text* copy = priceText2.get()) copy->SetText(text);
}

void EquipmentInShop::OnLevelDataChanged(std::int32_t value) {
    if (engine::Text* text = level.get()) text->SetText(std::to_string(value));
}

void EquipmentInShop::OnAvailable(bool available) {
    gameObject().SetActive(available);
    ShowKindIcon();
}

void EquipmentInShop::ShowKindIcon() {
    engine::Image* image = equipmentIconImage.get();
    const Equipment* piece = equipment.get();
    if (!image || !piece) return;
    const int kind = static_cast<int>(piece->eqType);
    // The kind indexes the icon list directly, so it is checked against the list's real size, not
    // kIconCount: with 11 icons kinds 0 to 10 pass, while 11 or a negative one is logged.
    if (kind < 0 || kind >= static_cast<int>(equipmentIcons.size())) {
        application().log().Error("EquipmentInShop: '" + gameObject().name() + "' has " +
                                  std::to_string(equipmentIcons.size()) + " icons, none for kind " +
                                  std::to_string(kind) + "; the icon stays as it was.");
        return;
    }
    image->sprite = equipmentIcons[kind].texture;
    image->spriteUv = equipmentIcons[kind].uv;
}

// Can run again on a refresh, so listeners of onPurchased have to accept repeats.
void EquipmentInShop::Purchased() {
    if (engine::GameObject* marker = mapMarkerButton.get()) marker->SetActive(true);
    onPurchased.Invoke();
}

void EquipmentInShop::Buy(bool donate) {
    Equipment* piece = equipment.get();
    // The new level, price and profit come back through the equipment's own lists.
    const bool bought = piece && piece->Upgrade(donate);
    // A missing equipment counts as a refusal and gets the triple haptic, like a failed Upgrade.
    // Without a Haptic instance only the vibration is skipped; the tap call below still runs.
    if (Haptic* haptic = Haptic::GetSingleton()) {
        if (bought) {
            haptic->SingleMediumTaptic();
        } else {
            haptic->RepeatMediumTaptic(3);
        }
    }
    SomeButtonTap::ButtonTapStatic();
}

void EquipmentInShop::ShowInWorld() {
    if (Equipment* piece = equipment.get()) piece->ShowInWorld();
    if (Haptic* haptic = Haptic::GetSingleton()) haptic->SingleMediumTaptic();
    SomeButtonTap::ButtonTapStatic();
}

}  // namespace game
