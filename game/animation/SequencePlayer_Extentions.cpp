#include "game/animation/SequencePlayer_Extentions.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"

namespace game {

void SequencePlayer_Extentions::Awake() {
    Player();
}

engine::SequencePlayer* SequencePlayer_Extentions::Player() {
    // A scene editor fills this when the component is added; an event may also arrive
    // before this object's own creation, so fill it on first need as well.
    if (!sequencePlayer) sequencePlayer = gameObject().GetComponent<engine::SequencePlayer>();
    return sequencePlayer.get();
}

void SequencePlayer_Extentions::SetSpeed(float speed) {
    engine::SequencePlayer* player = Player();
    engine::PlaybackNode* root = player ? player->playableGraph().GetRootNode(0) : nullptr;
    if (!root) {
        application().log().Warning("SequencePlayer_Extentions on '" + gameObject().name() +
                                    "': no sequence playing; speed " + std::to_string(speed) +
                                    " not set");
        return;
    }
    root->SetSpeed(speed);
}

}  // namespace game
