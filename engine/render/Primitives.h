#pragma once

#include <memory>

#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

namespace engine {

// The shape of a crawler track or a conveyor belt: a loop round two end rollers in the x-y
// plane (x along its length), as wide as `width` along z.
struct TrackBeltShape {
    float length = 3;
    float height = 0.8f;
    float width = 0.6f;
    // How deep the belt is, from its outer face to its inner face.
    float thickness = 0.12f;
    int segmentsPerEnd = 8;
    // World units of belt per repeat of the texture: u counts repeats along the loop.
    float textureRepeatLength = 0.5f;
};

// Procedural meshes, centred on the origin, flat-shaded. The site is built from these, so the
// game ships no model files. Each call builds a new mesh: build a shape once and share it.
struct Primitives {
    static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::One());
    // Upright along y, from -height/2 to height/2.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1, int segments = 16);
    // The base at -height/2, the apex at height/2; four segments make a pyramid.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1, int segments = 16);
    // A ramp: a full bottom and back (+z) face, the slope rising from the front bottom edge to
    // the back top edge.
    static std::shared_ptr<Mesh> Wedge(Vector3 size = Vector3::One());
    // Facing up (+y) in the x-z plane; uvRepeat tiles the texture across it.
    static std::shared_ptr<Mesh> Plane(float width = 1, float depth = 1, Vector2 uvRepeat = {1, 1});
    // The outer and inner running faces and both sides. u grows with the distance along the
    // loop (one per textureRepeatLength), so moving a texture offset along u runs the belt;
    // on the top run it moves towards +x.
    static std::shared_ptr<Mesh> TrackBelt(const TrackBeltShape& shape = {});
};

}  // namespace engine
