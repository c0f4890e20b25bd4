/*
 * Applies the authored active flag to the component's own object on waking.
 */
#include "game/animation/SceneObject_Extentions.h"

namespace game {

void SceneObject_Extentions::Awake() {
    go = &gameObject();
    go->SetActive(awakeSceneObjectActive);
}

}  // namespace game
