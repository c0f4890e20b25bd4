/*
 * Gives the player its asset, rewinds it, then starts it.
 */
#include "game/animation/SetTimeLine.h"

namespace game {

void SetTimeLine::Awake() {
    director->SetPlayableAsset(asset);
    director->SetTime(0);
    director->Play();
}

}  // namespace game
