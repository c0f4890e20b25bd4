/*
 * Local values are the only stored state; each world value is worked out by recursing towards the
 * root. The world setters convert their argument into the parent's space and hand it to the local
 * setters, which flag this transform and its whole subtree. SetParent and the destructor edit both
 * ends of the parent-child link together, so neither end names a transform the other has dropped.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

Transform::~Transform() {
    // Children are not destroyed with their parent. They become roots, so their unchanged local
    // values are from now on read as world values, and hasChanged is not set for it.
    if (parentTransform) {
        auto& siblings = parentTransform->childTransforms;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    for (Transform* child : childTransforms) child->parentTransform = nullptr;
}

void Transform::MarkChanged() {
    hasChanged = true;
    for (Transform* child : childTransforms) child->MarkChanged();
}

void Transform::SetLocalPosition(Vector3 value) {
    localPos = value;
    MarkChanged();
}

void Transform::SetLocalRotation(Quaternion value) {
    localRot = value;
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 value) {
    scale = value;
    MarkChanged();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale comes first, then rotation, then the offset: with position (10, 0, 0), no rotation and
    // scale 2, the point (1, 0, 0) becomes (12, 0, 0). InverseTransformPoint undoes the steps in
    // the opposite order.
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 s = lossyScale();
    const Vector3 unrotated = rotation().Inverse() * (world - position());
    // An axis scaled to zero has no inverse, so it gives 0 instead of dividing.
    return {s.x != 0 ? unrotated.x / s.x : 0, s.y != 0 ? unrotated.y / s.y : 0,
            s.z != 0 ? unrotated.z / s.z : 0};
}

Vector3 Transform::position() const {
    return parentTransform ? parentTransform->TransformPoint(localPos) : localPos;
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parentTransform ? parentTransform->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    return parentTransform ? parentTransform->rotation() * localRot : localRot;
}

void Transform::SetRotation(Quaternion world) {
    SetLocalRotation(parentTransform ? parentTransform->rotation().Inverse() * world : world);
}

Vector3 Transform::lossyScale() const {
    return parentTransform ? Vector3::Scale(parentTransform->lossyScale(), scale) : scale;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parentTransform) t = t->parentTransform;
    return t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    for (Transform* p = newParent; p; p = p->parentTransform)
        if (p == this) return;  // would make a cycle
    // World values depend on the parent chain, so they must be read before the link changes.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    if (parentTransform) {
        auto& siblings = parentTransform->childTransforms;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parentTransform = newParent;
    if (newParent) newParent->childTransforms.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // World scale 6 under a parent of scale 2 becomes local scale 3. On a zero axis the world
        // scale is taken over as it is.
        const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::One();
        scale = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                 parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                 parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z};
    }
    // Needed even when no setter ran above, since the same local values under another parent give
    // other world values.
    MarkChanged();
    owner.OnParentChanged();
}

}  // namespace engine
