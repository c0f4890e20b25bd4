#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object, relative to its parent. The world values
// (the local-to-world matrix, position, rotation and lossy scale) are cached and computed
// again on the first read after a change of the transform or of an ancestor.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    // Set by every change of its transform or of an ancestor; cleared only by whoever watches it.
    // Reads and writes like a bool. Clearing it brings the transform's cached world values up to
    // date, which is what lets a change stop marking at a subtree that is already marked.
    class ChangedFlag {
    public:
        explicit ChangedFlag(Transform& owner) : owner(owner) {}
        ChangedFlag(const ChangedFlag&) = delete;
        ChangedFlag& operator=(const ChangedFlag& other) {
            return *this = static_cast<bool>(other);
        }
        ChangedFlag& operator=(bool value);
        operator bool() const { return set; }

    private:
        friend class Transform;
        Transform& owner;
        bool set = true;
    };

    GameObject& gameObject() const { return owner; }

    Vector3 localPosition() const { return localPos; }
    void SetLocalPosition(Vector3 value);
    Quaternion localRotation() const { return localRot; }
    void SetLocalRotation(Quaternion value);
    Vector3 localEulerAngles() const { return localRot.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 localScale() const { return scale; }
    void SetLocalScale(Vector3 value);

    Vector3 position() const { return World().position; }
    void SetPosition(Vector3 world);
    Quaternion rotation() const { return World().rotation; }
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 lossyScale() const { return World().scale; }
    // What the renderer draws with: the full product of the chain's TRS matrices.
    const Matrix4x4& localToWorldMatrix() const { return World().matrix; }
    // Moves each time the world values are computed anew, and only then: what is derived from
    // the world matrix can be kept while it stays. Reading it brings the world values up to
    // date first.
    std::uint64_t worldRevision() const { return World().revision; }

    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const { return parentTransform; }
    // Keeps the world position, rotation and scale unless worldPositionStays is false.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return childTransforms; }
    Transform* root();

    ChangedFlag hasChanged{*this};

private:
    struct WorldValues {
        std::uint64_t revision = 0;
        Matrix4x4 matrix;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::One();
    };

    const WorldValues& World() const {
        if (dirty) Refresh();
        return world;
    }
    void Refresh() const;
    void MarkChanged();

    GameObject& owner;
    Vector3 localPos;
    Quaternion localRot;
    Vector3 scale = Vector3::One();
    Transform* parentTransform = nullptr;
    std::vector<Transform*> childTransforms;
    // Invariant: every descendant of a dirty transform is dirty and has hasChanged set, so a
    // change may stop marking where it meets a dirty child.
    mutable bool dirty = true;
    mutable WorldValues world;
};

}  // namespace engine
