#include "game/scenes/ShopSheet.h"

#include <string>
#include <vector>

#include "engine/input/EventTrigger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/Equipment.h"
#include "game/economy/EquipmentType.h"
#include "game/economy/MineSlot.h"
#include "game/economy/Tax.h"
#include "game/scenes/GameHud.h"
#include "game/scenes/GameScene.h"
#include "game/ui/InterfaceLook.h"
#include "game/ui/ShopPages.h"
#include "game/ui/fuel/FuelPanel.h"
#include "game/ui/fuel/TaxPanel.h"
#include "game/ui/shop/EquipmentShopPanel.h"
#include "game/ui/shop/MineShopPanel.h"
#include "game/ui/shop/ShopCurrencyCounter.h"
#include "game/ui/shop/ShopIcons.h"
#include "game/ui/windows/UIWindow.h"

namespace game::scenes {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;

constexpr float kRowHeight = 220;
constexpr float kRowGap = 18;
constexpr float kHeaderHeight = 130;

// Puts a row's centre `top` below the top of its parent, centred across.
void PlaceRow(engine::RectTransform& row, float top) {
    row.SetAnchors({0.5f, 1}, {0.5f, 1});
    row.pivot = {0.5f, 0.5f};
    row.anchoredPosition = {0, -top};
}

// "Mine5_DeepShaft" reads as "Deep Shaft".
std::string MineName(const BuyableObject& mine) {
    const std::string& full = mine.buyableObjectName;
    const auto cut = full.find('_');
    const std::string name = cut == std::string::npos ? full : full.substr(cut + 1);
    std::string spaced;
    for (char c : name) {
        if (!spaced.empty() && c >= 'A' && c <= 'Z') spaced += ' ';
        spaced += c;
    }
    return spaced;
}

// "Dredge_Excavator" reads as "Dredge Excavator".
std::string KindName(EquipmentType type) {
    std::string name = ToString(type);
    for (char& c : name)
        if (c == '_') c = ' ';
    return name;
}

std::string PageTitle(const MineSlot& mine, std::size_t index, std::size_t count) {
    const BuyableObject* b = mine.GetBuyableObject().get();
    return "Mine " + std::to_string(index + 1) + " of " + std::to_string(count) +
           (b ? ": " + MineName(*b) : std::string());
}

void CloseOnClick(engine::RectTransform& button, UIWindow& window) {
    auto* trigger = button.gameObject().GetComponent<engine::EventTrigger>();
    if (!trigger) return;
    trigger->Add(engine::EventTriggerType::PointerClick,
                 [target = Ref<UIWindow>(&window)](const engine::PointerEventData&) {
                     if (UIWindow* w = target.get()) w->Hide();
                 });
}

}  // namespace

ShopPages& FillShopSheet(engine::Scene& scene, HudWindow& sheet,
                         const std::vector<MineHandles>& mines, Currency& money,
                         Currency& premium) {
    GameObject& content = sheet.content;
    const ShopIcons icons = MakeShopIcons();

    GameObject& pagesObject = scene.CreateGameObject(kShopPagesName, &content);
    auto& pagesRect = pagesObject.AddComponent<engine::RectTransform>();
    pagesRect.SetAnchors({0, 0}, {1, 1});
    pagesRect.sizeDelta = {0, 0};
    auto& pages = pagesObject.AddComponent<ShopPages>();

    GameObject& heading = scene.CreateGameObject("ShopPageTitle", &content);
    auto& headingRect = heading.AddComponent<engine::RectTransform>();
    headingRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    headingRect.sizeDelta = {700, kHeaderHeight};
    headingRect.anchoredPosition = {0, -kHeaderHeight / 2};
    auto& headingText = heading.AddComponent<engine::Text>();
    headingText.fontSize = 40;
    headingText.bold = true;
    headingText.alignment = engine::TextAnchor::MiddleCenter;
    headingText.color = ui_look::kLabel;
    headingText.raycastTarget = false;
    pages.title = &headingText;
    const Ref<ShopPages> turn(&pages);
    pages.previousButton =
        &AddHudButton(scene, content, "ShopPreviousPage", "\u25C0", ui_look::kNeutral, {0, 1},
                      {130, 120}, {75, -kHeaderHeight / 2}, 48, [turn] {
                          if (ShopPages* p = turn.get()) p->Previous();
                      });
    pages.nextButton = &AddHudButton(scene, content, "ShopNextPage", "\u25B6", ui_look::kNeutral,
                                     {1, 1}, {130, 120}, {-75, -kHeaderHeight / 2}, 48, [turn] {
                                         if (ShopPages* p = turn.get()) p->Next();
                                     });

    for (std::size_t m = 0; m < mines.size(); ++m) {
        MineSlot& mine = *mines[m].slot;
        GameObject& page = scene.CreateGameObject("ShopPage" + std::to_string(m + 1), &pagesObject);
        auto& pageRect = page.AddComponent<engine::RectTransform>();
        pageRect.SetAnchors({0, 0}, {1, 1});
        pageRect.sizeDelta = {0, 0};
        pages.pages.emplace_back(&page);
        pages.titles.push_back(PageTitle(mine, m, mines.size()));
        BuyableObject* buyable = mine.GetBuyableObject().get();
        pages.mines.emplace_back(buyable);
        float top = kHeaderHeight + kRowGap + kRowHeight / 2;
        if (buyable) {
            PlaceRow(AddMineShopPanel(scene, page, *buyable, MineName(*buyable)).row, top);
            top += kRowHeight + kRowGap;
        }
        for (const auto& piece : mine.GetEquipments()) {
            Equipment* equipment = piece.get();
            if (!equipment) continue;
            EquipmentShopPanel row = AddEquipmentShopPanel(scene, page, *equipment, icons);
            row.name.SetText(KindName(equipment->eqType));
            PlaceRow(row.row, top);
            CloseOnClick(row.showButton, sheet.window);
            top += kRowHeight + kRowGap;
        }
    }

    // The counters sit at the foot of the sheet, where a refused purchase shakes them.
    ShopCurrencyCounter moneyCounter = AddShopCurrencyCounter(scene, content, money);
    ShopCurrencyCounter gemCounter = AddShopCurrencyCounter(scene, content, premium);
    // Two side by side fit the sheet at a little under their own size.
    constexpr float kScale = 0.93f;
    const float width = moneyCounter.plate.sizeDelta.x * kScale;
    for (auto [plate, x] : {std::pair{&moneyCounter.plate, -width / 2 - 8},
                            std::pair{&gemCounter.plate, width / 2 + 8}}) {
        plate->transform().SetLocalScale({kScale, kScale, 1});
        plate->SetAnchors({0.5f, 0}, {0.5f, 0});
        plate->pivot = {0.5f, 0.5f};
        plate->anchoredPosition = {x, plate->sizeDelta.y / 2 + 20};
    }
    // Opening the shop turns to where the next purchase is.
    sheet.window.onWindowShow.AddListener([turn] {
        if (ShopPages* p = turn.get()) p->ShowNewest();
    });
    return pages;
}

FuelShop& FillFuelSheet(engine::Scene& scene, HudWindow& sheet, FuelSystem& fuel) {
    FuelPanel panel = AddFuelPanel(scene, sheet.content, fuel);
    if (auto* rect = panel.panel.GetComponent<engine::RectTransform>()) {
        PlaceRow(*rect, 0);
        rect->pivot = {0.5f, 1};
    }
    return panel.shop;
}

void FillTaxSheet(engine::Scene& scene, HudWindow& sheet, Tax& tax) {
    TaxPanel panel = AddTaxPanel(scene, sheet.content, tax);
    auto* rect = panel.panel.GetComponent<engine::RectTransform>();
    if (rect) {
        PlaceRow(*rect, 0);
        rect->pivot = {0.5f, 1};
    }
    GameObject& terms = scene.CreateGameObject("TaxTerms", &sheet.content);
    ui_look::Anchored(terms, {0.5f, 1}, {960, 120}, {0, -(rect ? rect->sizeDelta.y : 500) - 90});
    ui_look::Label(terms, ui_look::kBodySize, false, engine::TextAnchor::MiddleCenter,
                   ui_look::kDim)
        .SetText("The tax is " + std::to_string(tax.procent) + "% of your money, or " +
                 std::to_string(tax.payDonate) + " gems.");
    // Paid: the sheet has done its job.
    tax.onPayed.AddListener([window = Ref<UIWindow>(&sheet.window)] {
        if (UIWindow* w = window.get()) w->Hide();
    });
}

}  // namespace game::scenes
