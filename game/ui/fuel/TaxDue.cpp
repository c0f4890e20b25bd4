/*
 * Follows the tax from falling due to being settled, and shows each stage on the button, the sheet
 * and a toast. The schedule's begin and finish events and the tax's paid event drive it, and money
 * changes redraw the amount. Payment and the end of the event can trigger each other: an unpaid
 * end takes the tax, and a payment ends the event early. The flags knownDue, settling and
 * collecting keep that loop from charging twice and pick the toast's wording.
 */
#include "game/ui/fuel/TaxDue.h"

#include "engine/routine/EverySeconds.h"
#include "game/core/ConvertBigIntToString.h"
#include "game/economy/Currency.h"

namespace game {

namespace {
using Texts = ConvertBigIntToString;
}  // namespace

// The price is a share of the money held, so a change of money can alter the amount or lift it
// above 0 while the tax is due.
void TaxDue::Awake() {
    if (const Tax* t = tax.get())
        if (Currency* money = t->moneyCurrency.get())
            moneyChanged = money->onCurencyChanged.Subscribe<&TaxDue::OnMoney>(this);
}

void TaxDue::Start() {
    Refresh();
    StartCoroutine(EverySecond());
}

bool TaxDue::IsDue() const {
    const RepeatingEvent* s = schedule.get();
    return s && s->IsEvent();
}

bool TaxDue::CanPay() const {
    const Tax* t = tax.get();
    return t && IsDue() && t->GetPrice() > 0;
}

void TaxDue::OnDueBegin() {
    knownDue = true;
    Refresh();
}

void TaxDue::OnDueFinish() {
    // Nothing is taken if the begin was never heard here, or if the end comes from OnPayed
    // settling a payment. knownDue is cleared before PayMoney, so an end arriving from inside that
    // call finds nothing left to take.
    const bool unpaid = knownDue && !settling;
    knownDue = false;
    if (Tax* t = tax.get(); unpaid && t && t->GetPrice() > 0) {
        // OnPayed reads this during PayMoney to say "taken" instead of "paid", so it must be set
        // around the call.
        collecting = true;
        t->PayMoney();
        collecting = false;
    }
    Refresh();
}

void TaxDue::OnPayed() {
    const Tax* t = tax.get();
    if (!t) return;
    const Tax::Payment& paid = t->LastPayment();
    if (RewardToast* shown = toast.get()) {
        if (paid.donate) {
            shown->Show("Tax paid with " + Texts::ToLongString(paid.amount) +
                            " gems: your money stays whole",
                        ui::IconKind::Gem);
        } else {
            shown->Show(std::string(collecting ? "Tax taken: -" : "Tax paid: -") +
                            Texts::ToLongString(paid.amount) + " coins",
                        ui::IconKind::Coin);
        }
    }
    if (CounterPulse* pulse = (paid.donate ? gemPulse : moneyPulse).get()) pulse->Pulse();
    // Settled until the next time: the event ends now instead of at its time.
    if (RepeatingEvent* s = schedule.get(); s && s->IsEvent()) {
        // Set before the event is ended, so that OnDueFinish, when it runs inside the next call,
        // sees a settled tax and does not take it again.
        settling = true;
        // The whole remaining time is passed as elapsed: with 40 seconds left, 40 are counted off.
        s->TimeCalculate(s->timeLeft);
        settling = false;
    }
    Refresh();
}

void TaxDue::OnMoney(const engine::BigInteger& /*amount*/) {
    Refresh();
}

void TaxDue::Refresh() {
    const Tax* t = tax.get();
    if (!t) return;
    const bool due = IsDue();
    engine::BigInteger price = due ? t->GetPrice() : engine::BigInteger();
    // 0 is not due, 1 is due but nothing to pay, 2 is due with an amount. shownState starts at -1,
    // so the first call draws whatever the state is.
    const int state = !due ? 0 : price > 0 ? 2 : 1;
    // Money can change often, so an unchanged picture ends here. If the price goes from 500 to 620
    // in state 2, the label and status are rewritten, but the colour and the payment buttons are
    // left alone.
    if (state == shownState && (state != 2 || price == shownPrice)) return;
    const bool stateChanged = state != shownState;
    shownState = state;
    if (engine::Text* label = buttonLabel.get())
        label->SetText(state == 2 ? normalText + " " + Texts::ToLongString(price) : normalText);
    if (stateChanged) {
        if (engine::Image* face = buttonFace.get())
            face->color = state == 2 ? dueColor : normalColor;
        for (const engine::Ref<engine::GameObject>& part : payParts)
            if (engine::GameObject* p = part.get()) p->SetActive(state == 2);
    }
    shownPrice = std::move(price);
    // Comes after shownState is set, since the status line is chosen by it.
    RefreshStatus();
}

void TaxDue::RefreshStatus() {
    engine::Text* status = statusText.get();
    const Tax* t = tax.get();
    const RepeatingEvent* s = schedule.get();
    // Only an open sheet shows it: its text is not made for nobody every second.
    if (!status || !t || !s || !status->gameObject().activeInHierarchy()) return;
    const std::string left = Texts::ConvertSecondsToDMHS(s->timeLeft);
    if (shownState == 2) {
        status->SetText("The tax is due. Pay it within " + left +
                        ", or it is taken from your money then.");
    } else if (shownState == 1) {
        status->SetText(
            "The tax is due, but it counts whole hundreds of money and you hold "
            "less than 100: you owe nothing, and nothing is taken.");
    } else {
        status->SetText("No tax is due now. The next falls due in " + left + ".");
    }
}

engine::Routine TaxDue::EverySecond() {
    return engine::EverySeconds(*this, 1, "TaxDue", [this] { RefreshStatus(); });
}

}  // namespace game
