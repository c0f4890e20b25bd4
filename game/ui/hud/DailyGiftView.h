#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "game/economy/DailyGift.h"
#include "game/time/OneTimeEvent.h"
#include "game/ui/windows/ColorShineSingle.h"
#include "game/ui/windows/UIElementShow.h"

namespace game::ui {

// The gift button as the player sees it. While the gift is ready its face pulses (`shine`,
// again each time a pulse has faded) and `label` says `readyText`; while it waits, the shine
// is off and `label` counts down to the next gift ("7:59:12", "04:05" under an hour). After a
// collection ShowPaid slides `paidNote` in with what was paid, and out `noteSeconds` later.
// It redraws a text only when what it says changes.
class DailyGiftView : public engine::Component {
public:
    // Authored.
    engine::Ref<DailyGift> gift;
    engine::Ref<OneTimeEvent> giftEvent;
    engine::Ref<engine::Text> label;
    engine::Ref<ColorShineSingle> shine;
    engine::Ref<UIElementShow> paidNote;
    engine::Ref<engine::Text> paidAmount;
    engine::Ref<engine::GameObject> paidCoin;
    engine::Ref<engine::GameObject> paidGem;
    std::string readyText = "Collect!";
    float noteSeconds = 3;

    void ShowPaid();

    // "h:mm:ss" from an hour on, "mm:ss" below; a count below zero reads "00:00".
    static std::string_view Countdown(std::int64_t seconds, char (&buffer)[24]);

protected:
    void Start() override { Show(); }
    void Update() override { Show(); }

private:
    void Show();
    engine::Routine HideNoteLater();

    int shownState = -1;  // 1 ready, 0 waiting
    std::int64_t shownSeconds = -1;
    engine::RoutineHandle noteTimer;
};

}  // namespace game::ui
