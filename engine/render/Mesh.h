#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// Triangles, three vertices each and none shared, so every face keeps its own normal: the
// flat-shaded look the site is drawn in. A triangle's front is the side from which it runs
// clockwise, so Cross(b - a, c - a) points out of it. Meshes are built once and shared by
// every renderer that shows them; after editing the vertices call Changed so backends upload
// them again.
class Mesh {
public:
    Mesh();
    explicit Mesh(std::string name) : Mesh() { this->name = std::move(name); }

    std::string name;
    std::vector<MeshVertex> vertices;

    // Unique for the run of the program; backends key their copies by it.
    std::uint64_t Id() const { return id; }
    std::uint64_t Version() const { return version; }
    std::size_t TriangleCount() const { return vertices.size() / 3; }

    // A sphere around every vertex, for culling.
    Vector3 BoundsCenter() const { return boundsCenter; }
    float BoundsRadius() const { return boundsRadius; }

    // Recomputes the bounds and moves the version.
    void Changed();

    // Appends a triangle with its face normal (a degenerate one gets an up normal).
    void AddTriangle(Vector3 a, Vector3 b, Vector3 c, Vector2 uvA = {}, Vector2 uvB = {},
                     Vector2 uvC = {});
    // Two triangles; the corners run clockwise seen from the front.
    void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 uvA = {0, 0},
                 Vector2 uvB = {0, 1}, Vector2 uvC = {1, 1}, Vector2 uvD = {1, 0});

private:
    std::uint64_t id;
    std::uint64_t version = 0;
    Vector3 boundsCenter;
    float boundsRadius = 0;
};

}  // namespace engine
