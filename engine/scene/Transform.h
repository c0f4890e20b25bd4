#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object, relative to its parent. World values are
// derived through the parent chain on every read; scenes here are shallow, so nothing is cached.
// hasChanged is set by every change and cleared only by whoever watches it.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    GameObject& gameObject() const { return owner; }

    Vector3 localPosition() const { return localPos; }
    void SetLocalPosition(Vector3 value);
    Quaternion localRotation() const { return localRot; }
    void SetLocalRotation(Quaternion value);
    Vector3 localEulerAngles() const { return localRot.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 localScale() const { return scale; }
    void SetLocalScale(Vector3 value);

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 lossyScale() const;

    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const { return parentTransform; }
    // Keeps the world position, rotation and scale unless worldPositionStays is false.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return childTransforms; }
    Transform* root();

    bool hasChanged = true;

private:
    void MarkChanged();

    GameObject& owner;
    Vector3 localPos;
    Quaternion localRot;
    Vector3 scale = Vector3::One();
    Transform* parentTransform = nullptr;
    std::vector<Transform*> childTransforms;
};

}  // namespace engine
