/*
 * Builds toasts from kit parts and runs their timing. AddToastColumn makes the vertical group they
 * can stand in; AddRewardToast puts a holder and a hidden panel side by side in a parent and wires
 * the holder's component to the panel, its label and its two icons. Show fills and activates that
 * panel and starts a routine that deactivates it later, while Hide cancels the routine and
 * deactivates it at once.
 */
#include "game/ui/windows/RewardToast.h"

#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/SafeArea.h"
#include "game/ui/kit/UiKit.h"

namespace game {

void RewardToast::Show(const std::string& text, ui::IconKind icon) {
    if (engine::Text* line = label.get()) line->SetText(text);
    // Both icons are set on every call because the panel is reused; a kind that is neither Coin
    // nor Gem leaves both off.
    if (engine::GameObject* c = coin.get()) c->SetActive(icon == ui::IconKind::Coin);
    if (engine::GameObject* g = gem.get()) g->SetActive(icon == ui::IconKind::Gem);
    if (engine::GameObject* p = panel.get()) p->SetActive(true);
    // The earlier countdown has to end first: left running, it would close a toast shown again
    // after 1.5 s of its 2 s just half a second later.
    StopCoroutine(hiding);
    hiding = StartCoroutine(HideLater());
}

void RewardToast::Hide() {
    StopCoroutine(hiding);
    if (engine::GameObject* p = panel.get()) p->SetActive(false);
}

bool RewardToast::IsShown() const {
    const engine::GameObject* p = panel.get();
    return p && p->activeSelf();
}

engine::Routine RewardToast::HideLater() {
    co_await engine::WaitForSeconds(seconds);
    // The panel is looked up only after the wait, as it may have been destroyed in the meantime.
    if (engine::GameObject* p = panel.get()) p->SetActive(false);
}

engine::GameObject& AddToastColumn(ui::Kit& kit, engine::GameObject& overlay,
                                   const std::string& name, float topInset) {
    const ui::Style& look = kit.style();
    engine::GameObject& holder = kit.Box(overlay, name);
    ui::Kit::Stretch(holder);
    holder.AddComponent<engine::SafeArea>();
    auto& column = holder.AddComponent<engine::LayoutGroup>();
    column.axis = engine::LayoutAxis::Vertical;
    column.spacing = look.tightGap;
    column.padding = {look.edge, look.edge, topInset, 0};
    column.childAlignment = engine::TextAnchor::UpperCenter;
    column.childFillWidth = false;
    column.childFillHeight = false;
    return holder;
}

RewardToastParts AddRewardToast(ui::Kit& kit, engine::GameObject& parent, const std::string& name) {
    const ui::Style& look = kit.style();
    engine::GameObject& holder = kit.Box(parent, name);
    // The holder only carries the component: the group lays out the panel, not it.
    ui::Kit::Size(holder, {0, 0}, {0, 0}, {0, 0}).ignoreLayout = true;
    // A child of the parent, not of the holder, so the parent's group places it and deactivating
    // it does not stop the routine that runs on the holder.
    engine::GameObject& panel =
        kit.Panel(parent, name + "Panel", ui::PanelRole::Sheet, engine::LayoutAxis::Horizontal,
                  look.gap, {look.padding, look.padding, look.tightGap, look.tightGap});
    panel.GetComponent<engine::Image>()->raycastTarget = false;
    auto& group = *panel.GetComponent<engine::LayoutGroup>();
    // The panel takes its size from the icon and the text, so a longer line widens it.
    group.fitContentWidth = true;
    group.fitContentHeight = true;
    group.childAlignment = engine::TextAnchor::MiddleCenter;
    group.childFillHeight = false;  // an icon keeps its square
    engine::GameObject& coin = kit.Icon(panel, name + "Coin", ui::IconKind::Coin, look.iconSize);
    engine::GameObject& gem = kit.Icon(panel, name + "Gem", ui::IconKind::Gem, look.iconSize);
    engine::Text& text =
        kit.Label(panel, name + "Text", ui::TextRole::Heading, "", engine::TextAnchor::MiddleLeft);
    ui::Kit::Size(text.gameObject(), {-1, look.touchTarget}, {-1, look.touchTarget});
    panel.SetActive(false);

    auto& toast = holder.AddComponent<RewardToast>();
    toast.panel = &panel;
    toast.label = &text;
    toast.coin = &coin;
    toast.gem = &gem;
    return {toast, *panel.GetComponent<engine::RectTransform>()};
}

}  // namespace game
