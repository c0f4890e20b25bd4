/*
 * Sets up a recurring period in which the tax is due and connects it to what the player sees.
 * AddTaxDueEvent makes the timer; WireTaxDue takes a timer, fills a TaxDue with pointers to the
 * HUD parts it works on, and subscribes it to the timer, the tax and the sheet's window. After
 * that the four listeners pass each event on to the TaxDue.
 */
#include "game/scenes/TaxSchedule.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/economy/Tax.h"
#include "game/scenes/GameHud.h"
#include "game/time/RepeatingEvent.h"
#include "game/ui/fuel/TaxDue.h"
#include "game/ui/fuel/TaxPanel.h"
#include "game/ui/kit/UiKit.h"
#include "game/ui/windows/UIWindow.h"

namespace game::scenes {

RepeatingEvent& AddTaxDueEvent(engine::Scene& scene, engine::GameObject& events) {
    auto& due = scene.CreateGameObject(kTaxDueEvent, &events).AddComponent<RepeatingEvent>();
    due.eventNameID = kTaxDueEvent;
    due.timeCalculateType = RepeatingEventTimeCalculateType::OutGameTimeCalculate;
    // In seconds: 480 to 721 between two periods and, below, 120 to 181 within one.
    due.minTimeWithoutEvent = 8 * 60;
    due.maxTimeWithOutEvent = 12 * 60 + 1;
    due.minTimeInEvent = 2 * 60;
    due.maxTimeInEvent = 3 * 60 + 1;
    // The first one once a new player has a machine or two and some money to count.
    due.timeLeft = 5 * 60;
    return due;
}

TaxDue& WireTaxDue(engine::Scene& scene, engine::GameObject& overlay, Tax& tax,
                   RepeatingEvent& schedule, const TaxDueParts& parts) {
    ui::Kit kit(scene);
    const ui::Style& look = kit.style();
    auto& due = kit.Box(overlay, "TaxDue").AddComponent<TaxDue>();
    due.tax = &tax;
    due.schedule = &schedule;
    due.buttonFace = &parts.buttonFace;
    due.buttonLabel = &parts.buttonLabel;
    // The normal colour and word are read from the button as it stands, so this must run while the
    // button still shows them.
    due.normalColor = parts.buttonFace.color;
    due.dueColor = look.warning;
    due.normalText = parts.buttonLabel.text();
    due.payParts = {&parts.panel.payButton.gameObject(), &parts.panel.donatePayButton.gameObject()};
    due.toast = &parts.toast;
    due.moneyPulse = parts.moneyPulse;
    due.gemPulse = parts.gemPulse;
    // The status stands under the payments, where their absence is explained.
    due.statusText = &kit.Paragraph(parts.panel.panel, "TaxStatus", ui::TextRole::Body, "",
                                    engine::TextAnchor::MiddleCenter);

    // The listeners test the Ref at every call, so an event that fires after the TaxDue is gone
    // does nothing.
    const engine::Ref<TaxDue> target(&due);
    schedule.onEventBegin.AddListener([target] {
        if (TaxDue* d = target.get()) d->OnDueBegin();
    });
    schedule.onEventFinish.AddListener([target] {
        if (TaxDue* d = target.get()) d->OnDueFinish();
    });
    tax.onPayed.AddListener([target] {
        if (TaxDue* d = target.get()) d->OnPayed();
    });
    parts.sheet.window.onWindowShow.AddListener([target] {
        if (TaxDue* d = target.get()) d->RefreshStatus();
    });
    return due;
}

}  // namespace game::scenes
