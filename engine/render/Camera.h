#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

// A perspective camera. It looks along its transform's +z with +y up, in the world's
// left-handed axes; its view space is the same (x right, y up, z forward), so a view depth is
// simply the distance in front of the camera. The picture fills the whole Screen, and the
// aspect ratio follows the screen size the platform reports (engine::Screen).
class Camera : public Component {
public:
    // Vertical, in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    // The first camera that is enabled on an active object, in creation order; null when
    // there is none. The engine has no tags, so "main" means exactly that.
    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // World to view space (the camera's own axes; scale on the camera is ignored).
    Matrix4x4 ViewMatrix() const;
    // View space to clip space, GL's depth range -1..1 from the near to the far plane.
    Matrix4x4 ProjectionMatrix() const;
    Matrix4x4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    // x and y in pixels from the bottom left, z the distance in front of the camera (negative
    // behind it, where x and y mean nothing).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // x and y from 0 to 1 across the picture from the bottom left, z as above.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // The point at z units in front of the camera under the screen point (x, y).
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;

    // The ray through a screen point: origin on the near plane, unit direction. The point's
    // z is ignored.
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    Ray ViewportPointToRay(Vector3 viewportPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
