#include "game/animation/SimpleRotate.h"

#include "engine/app/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Seen.h"

namespace game {

void SimpleRotate::Awake() {
    if (!thisTransform) thisTransform = &gameObject();
}

void SimpleRotate::Update() {
    engine::GameObject* part = thisTransform.get();
    if (!part) return;  // the part was destroyed: nothing left to spin
    if (restWhileUnseen && !engine::WasSeen(*part)) return;
    engine::Transform& t = part->transform();
    const auto step = rotateVector * static_cast<float>(engine::Time::deltaTime());
    // Applied on the right: about the part's own axes, not the world's.
    t.SetLocalRotation(t.localRotation() * engine::Quaternion::Euler(step));
}

}  // namespace game
