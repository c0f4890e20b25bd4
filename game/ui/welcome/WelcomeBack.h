#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/signal/EditorEvent.h"
#include "engine/signal/Subscription.h"
#include "engine/ui/Text.h"
#include "game/economy/FuelSystem.h"
#include "game/economy/TimeAwayBurn.h"
#include "game/ui/windows/UIWindow.h"

namespace game {

// "While you were away": when the offline clock reports more than kMinSecondsAway, the window
// shows how long the player was gone, the fuel the tank burnt and the money that paid, exactly
// as the fuel system reports them; when the tank ran dry, also how long the machines stood
// still and a way to a bigger tank. Once per report; never for the report of a first start
// (nothing was stored to measure from).
class WelcomeBack : public engine::Component {
public:
    static constexpr std::int64_t kMinSecondsAway = 60;

    // Authored.
    engine::Ref<FuelSystem> fuelSystem;
    engine::Ref<UIWindow> window;
    engine::Ref<engine::Text> awayText;
    engine::Ref<engine::Text> burntText;
    engine::Ref<engine::Text> paidText;
    engine::Ref<engine::Text> stillText;
    engine::Ref<engine::Text> noteText;
    // The still time's line and the bigger-tank button: shown only after a dry tank.
    std::vector<engine::Ref<engine::GameObject>> dryParts;
    // Closed when this one opens: one sheet at a time.
    std::vector<engine::Ref<UIWindow>> otherWindows;
    // The bigger-tank button, after this window started to close: the scene opens the fuel
    // sheet at the tank's upgrade.
    engine::EditorEvent<> onBiggerTank;

    // The bigger-tank button's tap.
    void OpenBiggerTank();
    // What the window shows now, and how many times it was shown, for checks.
    const TimeAwayBurn& Shown() const { return shown; }
    int Shows() const { return shows; }

protected:
    void Awake() override;

private:
    void OnTimeAway(const TimeAwayBurn& report);

    engine::Subscription burnt;
    bool firstStart = false;
    TimeAwayBurn shown;
    int shows = 0;
};

}  // namespace game
