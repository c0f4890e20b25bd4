/*
 * Fills the shop, fuel and tax sheets by placing ready-made panels in them and connecting those
 * panels to the sheet's window. For the shop, one pass over the mines builds the pages and fills
 * the lists ShopPages turns through; the arrows and the window's show event then only call that
 * component. The fuel and tax sheets each take one panel, and events of the fuel shop and the tax
 * drive the glow and the closing. Handlers hold Ref handles, since they run after the build is
 * over.
 */
#include "game/scenes/ShopSheet.h"

#include <string>
#include <vector>

#include "engine/input/EventTrigger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/Equipment.h"
#include "game/economy/EquipmentType.h"
#include "game/economy/MineSlot.h"
#include "game/economy/Tax.h"
#include "game/scenes/GameHud.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/HudEvents.h"
#include "game/ui/ShopPages.h"
#include "game/ui/fuel/FuelPanel.h"
#include "game/ui/fuel/TaxPanel.h"
#include "game/ui/kit/UiKit.h"
#include "game/ui/shop/EquipmentShopPanel.h"
#include "game/ui/shop/MineShopPanel.h"
#include "game/ui/shop/ShopCurrencyCounter.h"
#include "game/ui/shop/ShopIcons.h"
#include "game/ui/windows/ColorShineSingle.h"
#include "game/ui/windows/UIWindow.h"

namespace game::scenes {

namespace {

using engine::GameObject;
using engine::Ref;
using ui::ButtonRole;
using ui::TextRole;

// "Mine5_DeepShaft" reads as "Deep Shaft".
std::string MineName(const BuyableObject& mine) {
    // Cuts up to and including the first underscore, then puts a space before each capital but the
    // first character. For "Mine5_DeepShaft" the cut is at 5, "DeepShaft" remains, and only the S
    // gets a space. A name without an underscore is kept whole, and neighbouring capitals are
    // split too: "ABC" gives "A B C".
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

// `index` counts from 0 and the title from 1: index 1 of 5 gives "Mine 2 of 5: Deep Shaft". A slot
// without a buyable object gets just "Mine 2 of 5".
std::string PageTitle(const MineSlot& mine, std::size_t index, std::size_t count) {
    const BuyableObject* b = mine.GetBuyableObject().get();
    return "Mine " + std::to_string(index + 1) + " of " + std::to_string(count) +
           (b ? ": " + MineName(*b) : std::string());
}

void CloseOnClick(engine::RectTransform& button, UIWindow& window) {
    // The button must already carry an EventTrigger; without one nothing is added, and a click
    // leaves the sheet open.
    auto* trigger = button.gameObject().GetComponent<engine::EventTrigger>();
    if (!trigger) return;
    trigger->Add(engine::EventTriggerType::PointerClick,
                 [target = Ref<UIWindow>(&window)](const engine::PointerEventData&) {
                     if (UIWindow* w = target.get()) w->Hide();
                 });
}

}  // namespace

// The object's real type decides: a machine is named by its eqType, and whatever is not Equipment
// is named as a mine from its buyableObjectName.
std::string ShopItemName(const BuyableObject& item) {
    if (const auto* piece = dynamic_cast<const Equipment*>(&item)) return KindName(piece->eqType);
    return MineName(item);
}

ShopPages& FillShopSheet(engine::Scene& scene, HudWindow& sheet,
                         const std::vector<MineHandles>& mines, Currency& money,
                         Currency& premium) {
    ui::Kit kit(scene);
    const ui::Style& look = kit.style();
    const ShopIcons icons = MakeShopIcons();

    // The header turns the pages: the mine's name between two arrows, where "Shop" stood.
    sheet.title.gameObject().SetActive(false);
    ui::Kit::Grow(sheet.tools, 1, -1);
    GameObject& content = sheet.content;
    GameObject& pagesObject = kit.Column(content, kShopPagesName, 0);
    ui::Kit::Grow(pagesObject, -1, 1);
    auto& pages = pagesObject.AddComponent<ShopPages>();
    const Ref<ShopPages> turn(&pages);
    // Previous arrow, title and next arrow are added to the tools in this order, which sets the
    // title between the arrows.
    pages.previousButton =
        &kit.Button(sheet.tools, "ShopPreviousPage", ButtonRole::Neutral, "\u25C0",
                    [turn] {
                        if (ShopPages* p = turn.get()) p->Previous();
                    })
             .object;
    engine::Text& headingText = kit.Label(sheet.tools, "ShopPageTitle", TextRole::Heading, "",
                                          engine::TextAnchor::MiddleCenter);
    ui::Kit::Grow(headingText.gameObject(), 1, -1);
    pages.title = &headingText;
    pages.nextButton = &kit.Button(sheet.tools, "ShopNextPage", ButtonRole::Neutral, "\u25B6",
                                   [turn] {
                                       if (ShopPages* p = turn.get()) p->Next();
                                   })
                            .object;

    for (std::size_t m = 0; m < mines.size(); ++m) {
        // Each entry of `mines` must have its slot set, since it is dereferenced here.
        MineSlot& mine = *mines[m].slot;
        // A page is a list: its rows share the sheet's height, or it scrolls when they are
        // more than fit.
        ui::ScrollParts page =
            kit.Scroll(pagesObject, "ShopPage" + std::to_string(m + 1), look.gap);
        // `pages`, `titles` and `mines` are parallel lists: each pass adds one entry to all three,
        // even a null mine, so that one index means the same mine in each. Skipping an entry would
        // shift the later ones.
        pages.pages.emplace_back(&page.view);
        pages.titles.push_back(PageTitle(mine, m, mines.size()));
        BuyableObject* buyable = mine.GetBuyableObject().get();
        pages.mines.emplace_back(buyable);
        // Without a buyable object the page has no mine row, but its machines are still listed
        // below.
        if (buyable)
            AddKeyHighlight(kit, AddMineShopPanel(scene, page.list, *buyable, MineName(*buyable))
                                     .buyButton.gameObject());
        for (const auto& piece : mine.GetEquipments()) {
            Equipment* equipment = piece.get();
            if (!equipment) continue;
            // The row holds references to the widgets just made, so the name, the closing click
            // and the highlight can be added from here without searching the scene.
            EquipmentShopPanel row = AddEquipmentShopPanel(scene, page.list, *equipment, icons);
            row.name.SetText(KindName(equipment->eqType));
            CloseOnClick(row.showButton, sheet.window);
            AddKeyHighlight(kit, row.buyButton.gameObject());
        }
        // Room left over goes below the rows as much as between them.
        kit.Space(page.list, "ShopPage" + std::to_string(m + 1) + "End");
    }

    // The counters sit at the foot of the sheet, where a refused purchase shakes them.
    GameObject& counters = kit.Row(content, "ShopCounters", look.gap);
    counters.GetComponent<engine::LayoutGroup>()->childExpandWidth = true;
    AddShopCurrencyCounter(scene, counters, money, ui::IconKind::Coin);
    AddShopCurrencyCounter(scene, counters, premium, ui::IconKind::Gem);
    // Opening the shop turns to where the next purchase is.
    sheet.window.onWindowShow.AddListener([turn] {
        if (ShopPages* p = turn.get()) p->ShowNewest();
    });
    return pages;
}

FuelPanel FillFuelSheet(engine::Scene& scene, HudWindow& sheet, FuelSystem& fuel) {
    ui::Kit kit(scene);
    FuelPanel panel = AddFuelPanel(scene, sheet.content, fuel);
    AddKeyHighlight(kit, panel.fillButton.gameObject());
    AddKeyHighlight(kit, panel.upgradeButton.gameObject());
    // Filling costs nothing: each time the sheet opens, the Fill button says so with a glow.
    if (auto* face = panel.fillButton.gameObject().GetComponent<engine::Image>()) {
        // The glow is added only when the button has an Image of its own to colour; it is separate
        // from the highlight added above.
        auto& offer = panel.fillButton.gameObject().AddComponent<ColorShineSingle>();
        offer.graphic = face;
        offer.shineColor = kit.style().gold;
        offer.shineSpeed = 4;
        offer.seconds = 0.4f;
        // The trigger is the fuel shop's onFreeRefuel, not the window: the glow plays whenever the
        // shop raises that event.
        panel.shop.onFreeRefuel.AddListener([o = Ref<ColorShineSingle>(&offer)] {
            if (ColorShineSingle* shine = o.get()) shine->Shine();
        });
    }
    return panel;
}

TaxPanel FillTaxSheet(engine::Scene& scene, HudWindow& sheet, Tax& tax) {
    ui::Kit kit(scene);
    TaxPanel panel = AddTaxPanel(scene, sheet.content, tax);
    AddKeyHighlight(kit, panel.payButton.gameObject());
    // The terms are put together once, while the sheet is built, so `procent` and `payDonate` must
    // have their final values before this call.
    kit.Paragraph(panel.panel, "TaxTerms", TextRole::Note,
                  "The tax is " + std::to_string(tax.procent) + "% of your money, or " +
                      std::to_string(tax.payDonate) + " gems.",
                  engine::TextAnchor::MiddleCenter);
    // Paid: the sheet has done its job.
    tax.onPayed.AddListener([window = Ref<UIWindow>(&sheet.window)] {
        if (UIWindow* w = window.get()) w->Hide();
    });
    return panel;
}

}  // namespace game::scenes
