#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/signal/EditorEvent.h"

namespace game {

// An on/off switch of the settings panel, kept in the save store under its own key (outside
// the save switch: a setting is not progress). "True" is on, and a missing key reads as on,
// so every switch starts on; anything else is off. The state is reported on the first frame
// and after every switch, for the scene to update the switch's look and the feature behind it.
// Switches that share a key show and flip one state.
class SimpleSettingCheckBox : public engine::Component {
public:
    // Authored.
    std::string settingSaveKey;
    engine::EditorEvent<> onActivated;
    engine::EditorEvent<> onDeactivated;

    bool IsActive() const;
    // Flips the stored state and reports the new one. For editor events.
    void Switch();

protected:
    void Start() override;

private:
    void Report();
};

}  // namespace game
