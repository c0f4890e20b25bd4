/*
 * Places objects in a parent tree: local values are the source, and world values a cache derived
 * from them. The local setters store a value and mark the subtree dirty; the next world read
 * refreshes from the topmost dirty ancestor down. World setters convert their value through the
 * parent and then call the local setters, so they share that marking.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

Transform::ChangedFlag& Transform::ChangedFlag::operator=(bool value) {
    // A watcher that clears the flag of a dirty transform would miss the next change of an
    // ancestor, whose marking stops at a dirty child: bring it up to date first.
    if (!value) owner.World();
    set = value;
    return *this;
}

// Children are not destroyed with their parent: they become roots and keep their local values,
// which then serve as their world values.
Transform::~Transform() {
    if (parentTransform) {
        auto& siblings = parentTransform->childTransforms;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    for (Transform* child : childTransforms) {
        child->parentTransform = nullptr;
        child->MarkChanged();  // it now sits at the root: its world values change
    }
}

void Transform::MarkChanged() {
    hasChanged.set = true;
    // Already dirty: so is everything below, with the flag set.
    if (dirty) return;
    dirty = true;
    for (Transform* child : childTransforms) child->MarkChanged();
}

void Transform::Refresh() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPos, localRot, scale);
    if (const Transform* p = parentTransform) {
        // Reading the parent through World() refreshes dirty ancestors first, so a clean transform
        // never sits below a dirty one.
        const WorldValues& up = p->World();
        world.matrix = up.matrix * local;
        // With an unrotated parent at x = 10 and scale 2, a local x of 3 lands at 10 + 2 * 3 = 16.
        world.position = up.position + up.rotation * Vector3::Scale(up.scale, localPos);
        world.rotation = up.rotation * localRot;
        world.scale = Vector3::Scale(up.scale, scale);
    } else {
        world.matrix = local;
        world.position = localPos;
        world.rotation = localRot;
        world.scale = scale;
    }
    ++world.revision;
    dirty = false;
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
    const WorldValues& w = World();
    return w.position + w.rotation * Vector3::Scale(w.scale, local);
}

// Undoes TransformPoint in reverse order: offset, rotation, then scale. An axis with zero scale
// has no inverse and gives 0.
Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    const WorldValues& w = World();
    const Vector3 s = w.scale;
    const Vector3 unrotated = w.rotation.Inverse() * (worldPoint - w.position);
    return {s.x != 0 ? unrotated.x / s.x : 0, s.y != 0 ? unrotated.y / s.y : 0,
            s.z != 0 ? unrotated.z / s.z : 0};
}

void Transform::SetPosition(Vector3 worldPoint) {
    SetLocalPosition(parentTransform ? parentTransform->InverseTransformPoint(worldPoint)
                                     : worldPoint);
}

void Transform::SetRotation(Quaternion worldRotation) {
    SetLocalRotation(parentTransform ? parentTransform->rotation().Inverse() * worldRotation
                                     : worldRotation);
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
    // Read while the old parent is still linked, since Refresh follows parentTransform.
    const WorldValues before = World();
    if (parentTransform) {
        auto& siblings = parentTransform->childTransforms;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parentTransform = newParent;
    if (newParent) newParent->childTransforms.push_back(this);
    // Marked before anything is read under the new parent: the cache still holds the old one's.
    MarkChanged();
    if (worldPositionStays) {
        SetPosition(before.position);
        SetRotation(before.rotation);
        const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::One();
        // Refresh multiplies scales axis by axis, so division restores the old one: world 6 under
        // a parent of 2 gives local 3. Where the parent's axis is 0 no local value could restore
        // it, and the old world scale is stored.
        scale = {parentScale.x != 0 ? before.scale.x / parentScale.x : before.scale.x,
                 parentScale.y != 0 ? before.scale.y / parentScale.y : before.scale.y,
                 parentScale.z != 0 ? before.scale.z / parentScale.z : before.scale.z};
        MarkChanged();
    }
    // Called last, once links and local values are settled; the early returns above skip it.
    owner.OnParentChanged();
}

}  // namespace engine
