#pragma once

#include "engine/anim/SequencePlayer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

// Lets editor events change how fast a sequence plays (the fuel tank's events stop the
// machines' sequences when it runs dry and start them again when it is filled).
class SequencePlayer_Extentions : public engine::Component {
public:
    // Left unset, the sequence player on this component's own object.
    engine::Ref<engine::SequencePlayer> sequencePlayer;

    // Sets the speed of the first root node of the player's graph: 1 is normal, 0 holds the
    // sequence still without stopping it. A sequence that is not playing has no graph: then
    // only a warning is logged. For editor events.
    void SetSpeed(float speed);

protected:
    void Awake() override;

private:
    engine::SequencePlayer* Player();
};

}  // namespace game
