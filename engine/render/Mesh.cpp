/*
 * Turns corner points into flat-shaded triangles and derives the sphere that encloses them.
 * AddTriangle and AddQuad only append, so the bounds and the version stay as they were until
 * Changed runs after the last edit.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
// Starts at 1, so id 0 can stand for no mesh; atomic, so meshes built on different threads get
// different ids.
std::atomic<std::uint64_t> nextMeshId{1};
}

Mesh::Mesh() : id(nextMeshId++) {}

void Mesh::Changed() {
    ++version;
    if (vertices.empty()) {
        boundsCenter = {};
        boundsRadius = 0;
        return;
    }
    Vector3 low = vertices.front().position;
    Vector3 high = low;
    for (const MeshVertex& v : vertices) {
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y),
               std::min(low.z, v.position.z)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y),
                std::max(high.z, v.position.z)};
    }
    // The middle of the bounding box, not the mean of the vertices. A 1 x 1 x 1 box gets a radius
    // of about 0.87, half its diagonal.
    boundsCenter = (low + high) * 0.5f;
    float radius = 0;
    for (const MeshVertex& v : vertices)
        radius = std::max(radius, Vector3::Distance(v.position, boundsCenter));
    boundsRadius = radius;
}

void Mesh::AddTriangle(Vector3 a, Vector3 b, Vector3 c, Vector2 uvA, Vector2 uvB, Vector2 uvC) {
    Vector3 normal = Vector3::Cross(b - a, c - a);
    const float length = normal.Magnitude();
    // A triangle without area has no direction, and dividing by its zero length would give NaN.
    normal = length > 0 ? normal / length : Vector3{0, 1, 0};
    vertices.push_back({a, normal, uvA});
    vertices.push_back({b, normal, uvB});
    vertices.push_back({c, normal, uvC});
}

void Mesh::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 uvA, Vector2 uvB,
                   Vector2 uvC, Vector2 uvD) {
    AddTriangle(a, b, c, uvA, uvB, uvC);
    AddTriangle(a, c, d, uvA, uvC, uvD);
}

}  // namespace engine
