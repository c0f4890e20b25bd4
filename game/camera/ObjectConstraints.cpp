/*
 * Copies the target's position, then its Euler angles plus the offset, component by component; if
 * either object is missing, nothing moves.
 */
#include "game/camera/ObjectConstraints.h"

namespace game {

void ObjectConstraints::Update() {
    engine::GameObject* object = objectTransform.get();
    const engine::GameObject* target = targetObjectTransform.get();
    if (!object || !target) return;
    object->transform().SetPosition(target->transform().position());
    object->transform().SetEulerAngles(target->transform().eulerAngles() + rotation);
}

}  // namespace game
