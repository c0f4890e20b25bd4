#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/kit/UiStyle.h"

namespace game {

namespace ui {
class Kit;
}

// A short line saying what the player just got or paid, with the currency's icon: shown for
// `seconds` of game time, then gone. Gone is inactive, so nothing of it is drawn or stays in
// the way; it never takes a tap. It sits on an object of its own, which stays active.
class RewardToast : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::GameObject> coin;
    engine::Ref<engine::GameObject> gem;
    float seconds = 2;

    // Shows `text` with the icon of `icon`, for `seconds` from now (a toast still showing
    // takes the new text and starts its time again).
    void Show(const std::string& text, ui::IconKind icon);
    void Hide();
    bool IsShown() const;

private:
    engine::Routine HideLater();
    engine::RoutineHandle hiding;
};

// A column under the top bar (`topInset` canvas units below the safe area's top), in which
// toasts stand one under the other, centred. It takes no tap.
engine::GameObject& AddToastColumn(ui::Kit& kit, engine::GameObject& overlay,
                                   const std::string& name, float topInset);

// A toast in `parent` (a toast column, or any object a group lays out), hidden.
struct RewardToastParts {
    RewardToast& toast;
    engine::RectTransform& panel;
};
RewardToastParts AddRewardToast(ui::Kit& kit, engine::GameObject& parent, const std::string& name);

}  // namespace game
