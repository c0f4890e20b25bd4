/*
 * Builds the sheet that sums up the time away and links its tank button to the fuel sheet.
 * AddWelcomeBackSheet lays out a card of figure lines and two buttons and hands the changing parts
 * to a WelcomeBack component on the overlay. WireBiggerTank then takes that component and listens
 * to two events, the request for a bigger tank and the fuel sheet having been shown, which share
 * one flag.
 */
#include "game/scenes/WelcomeBackSheet.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "game/economy/FuelSystem.h"
#include "game/scenes/GameHud.h"
#include "game/ui/fuel/FuelPanel.h"
#include "game/ui/kit/UiKit.h"
#include "game/ui/welcome/WelcomeBack.h"
#include "game/ui/windows/ColorShineSingle.h"
#include "game/ui/windows/UIWindow.h"

namespace game::scenes {

namespace {

using engine::GameObject;
using engine::TextAnchor;
using ui::TextRole;

// "Fuel burnt ........ 600": what on the left, the figure on the right, digits aligned.
engine::Text& FigureLine(ui::Kit& kit, GameObject& parent, const std::string& name,
                         const std::string& what, GameObject** line = nullptr, bool coin = false) {
    const ui::Style& look = kit.style();
    GameObject& row = kit.Row(parent, name, look.tightGap);
    engine::Text& words = kit.Label(row, name + "Name", TextRole::Body, what);
    // The words take the row's spare width, which pushes the coin and the figure to the right
    // edge.
    ui::Kit::Grow(words.gameObject(), 1, -1);
    if (coin) kit.Icon(row, name + "Coin", ui::IconKind::Coin, look.iconSize * 0.75f);
    engine::Text& figure =
        kit.Label(row, name + "Value", TextRole::Heading, "", TextAnchor::MiddleRight);
    // Only a caller that needs the whole row, not just its figure, passes `line`; here that is the
    // stood-still line.
    if (line) *line = &row;
    return figure;
}

}  // namespace

WelcomeBack& AddWelcomeBackSheet(engine::Scene& scene, GameObject& overlay, FuelSystem& fuel,
                                 HudWindow& sheet) {
    ui::Kit kit(scene);
    const ui::Style& look = kit.style();
    GameObject& list = kit.Scroll(sheet.content, "WelcomeBackList", look.gap).list;
    GameObject& card = kit.ListRow(list, "WelcomeBackCard");
    card.GetComponent<engine::LayoutGroup>()->spacing = look.gap;
    // As high as what it says, under the title.
    ui::Kit::Grow(card, -1, 0);

    auto& welcome = overlay.AddComponent<WelcomeBack>();
    welcome.fuelSystem = &fuel;
    welcome.window = &sheet.window;
    welcome.awayText = &FigureLine(kit, card, "WelcomeAway", "Time away");
    welcome.burntText = &FigureLine(kit, card, "WelcomeBurnt", "Fuel burnt");
    welcome.paidText = &FigureLine(kit, card, "WelcomePaid", "Money it earned", nullptr, true);
    // Filled in by FigureLine and kept until the button below exists, since both go into dryParts.
    GameObject* stillLine = nullptr;
    engine::Text& still = FigureLine(kit, card, "WelcomeStill", "Machines stood still", &stillLine);
    still.color = look.warning;
    welcome.stillText = &still;
    welcome.noteText =
        &kit.Paragraph(card, "WelcomeNote", TextRole::Note, "", TextAnchor::MiddleCenter);

    GameObject& actions = kit.Row(card, "WelcomeActions", look.gap);
    actions.GetComponent<engine::LayoutGroup>()->childExpandWidth = true;
    const engine::Ref<WelcomeBack> target(&welcome);
    ui::ButtonParts bigger =
        kit.Button(actions, "WelcomeBiggerTank", ui::ButtonRole::Fuel, "Bigger tank", [target] {
            if (WelcomeBack* w = target.get()) w->OpenBiggerTank();
        });
    kit.Button(actions, "WelcomeContinue", ui::ButtonRole::Buy, "Back to work",
               [window = engine::Ref<UIWindow>(&sheet.window)] {
                   if (UIWindow* w = window.get()) w->Hide();
               });
    // The stood-still line and the tank button form one group, as both matter only after a dry
    // tank.
    welcome.dryParts = {stillLine, &bigger.object};
    return welcome;
}

void WireBiggerTank(engine::Scene& scene, WelcomeBack& welcome, HudWindow& fuelSheet,
                    FuelPanel& fuelPanel, std::function<void()> openFuel) {
    ui::Kit kit(scene);
    const ui::Style& look = kit.style();
    // A glow of its own over the button: the button's face belongs to its affordable colour,
    // which a shine returning to its first colour would undo.
    GameObject& glow = kit.Box(fuelPanel.upgradeButton.gameObject(), "FuelUpgradeGlow");
    // Taken out of the button's layout, the glow can be stretched over the whole button without
    // shifting the button's other children.
    ui::Kit::Size(glow, {0, 0}, {0, 0}, {0, 0}).ignoreLayout = true;
    ui::Kit::Stretch(glow);
    auto& glowImage = glow.AddComponent<engine::Image>();
    // Starts fully transparent in the same gold as the shine colour, so a shine changes only the
    // opacity, from 0 to 0.5, and the glow is invisible at rest.
    glowImage.color = {look.gold.r, look.gold.g, look.gold.b, 0};
    glowImage.cornerRadius = look.corner;
    // Lets taps through to the button underneath.
    glowImage.raycastTarget = false;
    auto& shine = glow.AddComponent<ColorShineSingle>();
    shine.graphic = &glowImage;
    shine.shineColor = {look.gold.r, look.gold.g, look.gold.b, 0.5f};
    // The sheet's list: the card's parent is its list, the list's its scrolling window.
    engine::ScrollView* scroll = nullptr;
    // If either parent is missing, `scroll` stays null: the scrolling is then skipped, but the
    // glow still shines.
    if (engine::Transform* list = fuelPanel.panel.transform().parent())
        if (engine::Transform* view = list->parent())
            scroll = view->gameObject().GetComponent<engine::ScrollView>();

    // Shared by both listeners, which outlive this call. It tells an opening asked for by the tank
    // button from one made with the bar's own button.
    auto asked = std::make_shared<bool>(false);
    welcome.onBiggerTank.AddListener([asked, open = std::move(openFuel)] {
        *asked = true;
        // The flag is set first, so it is already in place whenever the sheet reports that it is
        // shown.
        open();
    });
    fuelSheet.window.onWindowShowed.AddListener([asked,
                                                 glow = engine::Ref<ColorShineSingle>(&shine),
                                                 list = engine::Ref<engine::ScrollView>(scroll)] {
        // Cleared on first use: after one request the sheet scrolls and shines once, and a later
        // plain opening returns here.
        if (!*asked) return;
        *asked = false;
        // The upgrade stands at the foot of the fuel card.
        if (engine::ScrollView* s = list.get()) s->ScrollTo(s->maxOffset());
        if (ColorShineSingle* g = glow.get()) g->Shine();
    });
}

}  // namespace game::scenes
