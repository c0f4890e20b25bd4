#pragma once

#include <string>
#include <vector>

#include "engine/bignum/BigInteger.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/signal/Subscription.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/Tax.h"
#include "game/time/RepeatingEvent.h"
#include "game/ui/widgets/CounterPulse.h"
#include "game/ui/windows/RewardToast.h"

namespace game {

// When the tax is asked for, and what paying it or not does. The tax falls due while its
// schedule's event runs. While it is due and comes to more than 0, the Tax button turns the
// warning colour and shows the amount, and the sheet offers both payments; the tax is
// `procent` of the money at the moment it is paid, so it grows with the money. Paid in either
// currency, it is settled until the next time (the event ends at once); in gems, the money
// is left whole, which the toast says. Left unpaid until the event ends, it is taken from the
// money. A tax of 0 (under 100 money) is never offered nor taken: the sheet says why.
// The schedule's and the tax's editor events are wired to OnDueBegin, OnDueFinish and OnPayed.
class TaxDue : public engine::Component {
public:
    // Authored.
    engine::Ref<Tax> tax;
    engine::Ref<RepeatingEvent> schedule;
    engine::Ref<engine::Image> buttonFace;
    engine::Ref<engine::Text> buttonLabel;
    engine::Color normalColor;
    engine::Color dueColor;
    std::string normalText = "Tax";
    engine::Ref<engine::Text> statusText;
    // The two payment buttons: there only while there is something to pay.
    std::vector<engine::Ref<engine::GameObject>> payParts;
    engine::Ref<RewardToast> toast;
    engine::Ref<CounterPulse> moneyPulse;
    engine::Ref<CounterPulse> gemPulse;

    bool IsDue() const;
    // Due, and more than 0.
    bool CanPay() const;

    void OnDueBegin();
    void OnDueFinish();
    void OnPayed();
    // The sheet's status line, now (it follows every second while the sheet is open).
    void RefreshStatus();

protected:
    void Awake() override;
    void Start() override;

private:
    void OnMoney(const engine::BigInteger& amount);
    void Refresh();
    engine::Routine EverySecond();

    engine::Subscription moneyChanged;
    // The event ran as far as this component heard: its end takes the tax unless paid.
    bool knownDue = false;
    // Ending the event after a payment, or taking the tax at its end.
    bool settling = false;
    bool collecting = false;
    int shownState = -1;
    engine::BigInteger shownPrice;
};

}  // namespace game
