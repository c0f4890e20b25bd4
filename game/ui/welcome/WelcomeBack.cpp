/*
 * Turns the fuel system's report of time away into the texts of one window and opens it. Awake
 * subscribes and notes whether this is a first start; OnTimeAway then filters the report, fills
 * the texts, closes the other windows and shows its own. OpenBiggerTank hides the window again and
 * passes the tap on.
 */
#include "game/ui/welcome/WelcomeBack.h"

#include "engine/app/Application.h"
#include "game/core/ConvertBigIntToString.h"
#include "game/time/TimeOutGame.h"

namespace game {

void WelcomeBack::Awake() {
    // The clock stores its moment only after its first report: none yet is a first start,
    // whose report measures from now.
    firstStart = !application().store().HasKey(TimeOutGame::kSaveKey);
    if (FuelSystem* tank = fuelSystem.get())
        burnt = tank->onTimeAwayBurnt.Subscribe<&WelcomeBack::OnTimeAway>(this);
}

void WelcomeBack::OnTimeAway(const TimeAwayBurn& report) {
    // Only one report is swallowed: the flag is cleared, so a later one in the same run can open
    // the window.
    if (firstStart) {
        firstStart = false;
        return;
    }
    // Exactly 60 seconds shows nothing, 61 does.
    if (report.seconds <= kMinSecondsAway) return;
    shown = report;
    ++shows;
    using Text = ConvertBigIntToString;
    if (engine::Text* t = awayText.get()) t->SetText(Text::ConvertSecondsToDMHS(report.seconds));
    if (engine::Text* t = burntText.get()) t->SetText(Text::ToLongString(report.fuelBurnt));
    if (engine::Text* t = paidText.get()) t->SetText(Text::ToLongString(report.moneyPaid));
    if (engine::Text* t = stillText.get())
        t->SetText(Text::ConvertSecondsToDMHS(report.secondsStill));
    for (const engine::Ref<engine::GameObject>& part : dryParts)
        if (engine::GameObject* p = part.get()) p->SetActive(report.tankRanDry);
    if (engine::Text* t = noteText.get()) {
        // Tested before the money, so a dry tank gets its own note even when nothing was paid.
        if (report.tankRanDry) {
            t->SetText(
                "The tank ran dry and the machines stood still. A bigger tank keeps "
                "them working longer.");
        } else if (report.moneyPaid.IsZero()) {
            t->SetText("Machines earn while you are away: buy one in the shop.");
        } else {
            t->SetText("The tank kept the machines working the whole time.");
        }
    }
    // The list may name this window too; it is skipped here.
    for (const engine::Ref<UIWindow>& other : otherWindows)
        if (UIWindow* w = other.get(); w && w != window.get() && w->IsShowed()) w->Hide();
    if (UIWindow* w = window.get()) w->Show();
}

void WelcomeBack::OpenBiggerTank() {
    if (UIWindow* w = window.get()) w->Hide();
    onBiggerTank.Invoke();
}

}  // namespace game
