/*
 * Keeps the enabled cameras of the running application in a sorted list and converts points
 * between world, viewport and screen. Enabling and disabling a camera maintain the list that
 * main() reads. Screen conversions only scale by the pixel size and leave the projection to the
 * viewport versions. Those read the transform, field of view and screen size afresh on each call,
 * so no cached matrix can go stale.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/Application.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// The enabled cameras of one application, in creation order.
struct CameraList {
    // Holds plain pointers, valid because OnDisable takes a camera out again.
    std::vector<Camera*> cameras;
};

// The view-space direction through a viewport point, with z = 1.
Vector3 ViewDirection(const Camera& camera, float vx, float vy) {
    // Half the picture's height at depth 1: a 60 degree field of view gives about 0.577, so the
    // top edge (vy = 1) lies at y = 0.577.
    const float tanHalf = std::tan(camera.fieldOfView * Quaternion::kDegToRad * 0.5f);
    return {(vx * 2 - 1) * tanHalf * camera.aspect(), (vy * 2 - 1) * tanHalf, 1};
}

}  // namespace

Camera* Camera::main() {
    if (!Application::HasCurrent()) return nullptr;
    const auto& cameras = Application::Current().Statics<CameraList>().cameras;
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::OnEnable() {
    auto& cameras = application().Statics<CameraList>().cameras;
    // Inserting by instance id, not at the end, gives a camera that is switched off and on its old
    // place back, so main() doesn't depend on enabling order.
    const auto at = std::lower_bound(
        cameras.begin(), cameras.end(), this,
        [](const Camera* a, const Camera* b) { return a->InstanceId() < b->InstanceId(); });
    cameras.insert(at, this);
}

void Camera::OnDisable() {
    auto& cameras = application().Statics<CameraList>().cameras;
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

int Camera::pixelWidth() const {
    return Screen::width();
}

int Camera::pixelHeight() const {
    return Screen::height();
}

float Camera::aspect() const {
    // The casts keep the fraction: 1920 by 1080 gives about 1.78, where integer division would
    // give 1.
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Matrix4x4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // The inverse of a rotation and a translation, without a general inverse.
    const Quaternion inverse = t.rotation().Inverse();
    const Vector3 position = t.position();
    Matrix4x4 view = Matrix4x4::TRS({}, inverse, Vector3::One());
    // A view point is inverse * (world - position), so the translation is the negated position
    // turned by the inverse rotation; elements 12 to 14 hold it.
    const Vector3 moved = inverse * -position;
    view.m[12] = moved.x;
    view.m[13] = moved.y;
    view.m[14] = moved.z;
    return view;
}

Matrix4x4 Camera::ProjectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 view = transform().rotation().Inverse() * (world - transform().position());
    const float tanHalf = std::tan(fieldOfView * Quaternion::kDegToRad * 0.5f);
    // On the camera plane every direction is at infinity: report the centre, depth 0.
    if (view.z == 0) return {0.5f, 0.5f, 0};
    const float nx = view.x / (view.z * tanHalf * aspect());
    const float ny = view.y / (view.z * tanHalf);
    return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewportPoint) const {
    const Vector3 direction = ViewDirection(*this, viewportPoint.x, viewportPoint.y);
    // The direction has z = 1, so multiplying by the viewport z gives a point at that depth along
    // the camera's axis, not at that straight-line distance.
    return transform().position() + transform().rotation() * (direction * viewportPoint.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    return ViewportToWorldPoint({screenPoint.x / static_cast<float>(pixelWidth()),
                                 screenPoint.y / static_cast<float>(pixelHeight()), screenPoint.z});
}

Ray Camera::ViewportPointToRay(Vector3 viewportPoint) const {
    const Vector3 direction = ViewDirection(*this, viewportPoint.x, viewportPoint.y);
    const Quaternion rotation = transform().rotation();
    // Scale before normalising: while z is still 1, nearClipPlane puts the origin exactly on the
    // near plane, even towards the corners.
    const Vector3 origin = transform().position() + rotation * (direction * nearClipPlane);
    const Vector3 world = rotation * direction;
    return {origin, world / world.Magnitude()};
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
    return ViewportPointToRay({screenPoint.x / static_cast<float>(pixelWidth()),
                               screenPoint.y / static_cast<float>(pixelHeight()), 0});
}

}  // namespace engine
