/*
 * Builds simple solids and a belt loop as flat-shaded meshes centred on the origin. Each builder
 * works out corner points, hands them to the mesh's AddQuad and AddTriangle directly or through
 * AddFace and AddCap, and calls Changed last so that the bounds cover the finished shape. Normals
 * come from the order of the corners alone, so swapping two corners turns a face inside out.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Quaternion.h"

namespace engine {

namespace {

constexpr float kTwoPi = 2 * Quaternion::kPi;

// One rectangular face. Cross(t1, t2) is its outward normal; t1 and t2 are half extents.
void AddFace(Mesh& mesh, Vector3 centre, Vector3 t1, Vector3 t2, Vector2 uvRepeat = {1, 1}) {
    // The first two edges from the starting corner are 2 * t1 and 2 * t1 + 2 * t2, whose cross
    // product points along Cross(t1, t2). u runs along t1 and v along t2.
    mesh.AddQuad(centre - t1 - t2, centre + t1 - t2, centre + t1 + t2, centre - t1 + t2, {0, 0},
                 {uvRepeat.x, 0}, {uvRepeat.x, uvRepeat.y}, {0, uvRepeat.y});
}

// Point i of a circle round the y axis, starting at +x and turning towards +z. With 4 segments, i
// = 1 lies on +z; i equal to segments comes back to the start, up to rounding.
Vector3 OnCircle(float radius, float y, int i, int segments) {
    const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// A flat disc facing up or down, as a fan from its centre.
void AddCap(Mesh& mesh, float radius, float y, int segments, bool up) {
    const Vector3 centre{0, y, 0};
    for (int i = 0; i < segments; ++i) {
        const Vector3 a = OnCircle(radius, y, i, segments);
        const Vector3 b = OnCircle(radius, y, i + 1, segments);
        // Fits the disc into the texture's inscribed circle: x = -radius gives u = 0, the centre
        // 0.5 and x = radius gives 1.
        const Vector2 uvA{0.5f + a.x / (2 * radius), 0.5f + a.z / (2 * radius)};
        const Vector2 uvB{0.5f + b.x / (2 * radius), 0.5f + b.z / (2 * radius)};
        // The points turn from +x to +z, so centre, b, a has its normal along +y and centre, a, b
        // along -y.
        if (up)
            mesh.AddTriangle(centre, b, a, {0.5f, 0.5f}, uvB, uvA);
        else
            mesh.AddTriangle(centre, a, b, {0.5f, 0.5f}, uvA, uvB);
    }
}

// A corner of the belt's outline, with the length of the path from the first point up to it.
struct LoopPoint {
    float x, y, distance;
};

// The stadium loop of a belt, clockwise seen from -z: the top run towards +x, the right end,
// the bottom run back, the left end. Closed: the last point repeats the first.
std::vector<LoopPoint> BeltLoop(float halfStraight, float radius, int segmentsPerEnd) {
    // Holds 2 * segmentsPerEnd + 3 points, so two loops with the same segment count can be paired
    // index by index whatever their radii.
    std::vector<LoopPoint> points;
    auto add = [&points](float x, float y) {
        const float d = points.empty() ? 0
                                       : points.back().distance +
                                             std::hypot(x - points.back().x, y - points.back().y);
        points.push_back({x, y, d});
    };
    add(-halfStraight, radius);
    add(halfStraight, radius);
    // Starts at 1 because the top run already ended at the angle pi / 2. With two segments the
    // angles are 0 and -pi / 2, which end on the bottom run's first point.
    for (int i = 1; i <= segmentsPerEnd; ++i) {
        const float a = Quaternion::kPi * (0.5f - static_cast<float>(i) / segmentsPerEnd);
        add(halfStraight + radius * std::cos(a), radius * std::sin(a));
    }
    add(-halfStraight, -radius);
    // Keeps turning the same way, from -pi / 2 to -3 pi / 2, and so arrives at the first point
    // again, this time with the full loop length as its distance.
    for (int i = 1; i <= segmentsPerEnd; ++i) {
        const float a = Quaternion::kPi * (-0.5f - static_cast<float>(i) / segmentsPerEnd);
        add(-halfStraight + radius * std::cos(a), radius * std::sin(a));
    }
    return points;
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Box(Vector3 size) {
    auto mesh = std::make_shared<Mesh>("Box");
    const Vector3 h = size * 0.5f;
    // The half extents swap places between opposite faces: y then z points to +x, z then y to -x.
    AddFace(*mesh, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, h.z});
    AddFace(*mesh, {-h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0});
    AddFace(*mesh, {0, h.y, 0}, {0, 0, h.z}, {h.x, 0, 0});
    AddFace(*mesh, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, h.z});
    AddFace(*mesh, {0, 0, h.z}, {h.x, 0, 0}, {0, h.y, 0});
    AddFace(*mesh, {0, 0, -h.z}, {0, h.y, 0}, {h.x, 0, 0});
    mesh->Changed();
    return mesh;
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments) {
    // Fewer than three sides would enclose no volume.
    segments = std::max(segments, 3);
    auto mesh = std::make_shared<Mesh>("Cylinder");
    const float top = height * 0.5f;
    for (int i = 0; i < segments; ++i) {
        const float u0 = static_cast<float>(i) / segments;
        const float u1 = static_cast<float>(i + 1) / segments;
        // Going up first and then round makes the side face outwards. The texture wraps round once
        // with v = 0 at the top; the last side ends at u = 1 rather than 0, which works because no
        // vertices are shared.
        mesh->AddQuad(OnCircle(radius, -top, i, segments), OnCircle(radius, top, i, segments),
                      OnCircle(radius, top, i + 1, segments),
                      OnCircle(radius, -top, i + 1, segments), {u0, 1}, {u0, 0}, {u1, 0}, {u1, 1});
    }
    AddCap(*mesh, radius, top, segments, true);
    AddCap(*mesh, radius, -top, segments, false);
    mesh->Changed();
    return mesh;
}

std::shared_ptr<Mesh> Primitives::Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    auto mesh = std::make_shared<Mesh>("Cone");
    const float top = height * 0.5f;
    const Vector3 apex{0, top, 0};
    for (int i = 0; i < segments; ++i) {
        const float u0 = static_cast<float>(i) / segments;
        const float u1 = static_cast<float>(i + 1) / segments;
        // The apex gets a vertex per side, each with that side's normal and a u halfway between
        // its base corners.
        mesh->AddTriangle(OnCircle(radius, -top, i, segments), apex,
                          OnCircle(radius, -top, i + 1, segments), {u0, 1}, {(u0 + u1) * 0.5f, 0},
                          {u1, 1});
    }
    AddCap(*mesh, radius, -top, segments, false);
    mesh->Changed();
    return mesh;
}

std::shared_ptr<Mesh> Primitives::Wedge(Vector3 size) {
    auto mesh = std::make_shared<Mesh>("Wedge");
    const Vector3 h = size * 0.5f;
    const Vector3 frontLeft{-h.x, -h.y, -h.z}, frontRight{h.x, -h.y, -h.z};
    const Vector3 backLeft{-h.x, -h.y, h.z}, backRight{h.x, -h.y, h.z};
    const Vector3 topLeft{-h.x, h.y, h.z}, topRight{h.x, h.y, h.z};
    mesh->AddQuad(frontLeft, frontRight, backRight, backLeft);  // bottom
    mesh->AddQuad(backLeft, backRight, topRight, topLeft);      // back
    // For a wedge of size 1 the normal is (0, 1, -1) / sqrt(2): up and to the front.
    mesh->AddQuad(frontLeft, topLeft, topRight, frontRight);    // slope
    mesh->AddTriangle(frontLeft, backLeft, topLeft, {0, 0}, {1, 0}, {1, 1});
    mesh->AddTriangle(frontRight, topRight, backRight, {0, 0}, {1, 1}, {1, 0});
    mesh->Changed();
    return mesh;
}

std::shared_ptr<Mesh> Primitives::Plane(float width, float depth, Vector2 uvRepeat) {
    auto mesh = std::make_shared<Mesh>("Plane");
    // The second half extent points to -z because Cross(+x, -z) is +y; v therefore grows from the
    // back edge to the front.
    AddFace(*mesh, {}, {width * 0.5f, 0, 0}, {0, 0, -depth * 0.5f}, uvRepeat);
    mesh->Changed();
    return mesh;
}

std::shared_ptr<Mesh> Primitives::TrackBelt(const TrackBeltShape& shape) {
    auto mesh = std::make_shared<Mesh>("TrackBelt");
    const float radius = shape.height * 0.5f;
    // The two round ends take up one radius each: length 3 and height 0.8 leave 1.1 on either side
    // of the middle. A belt shorter than its height becomes a plain circle.
    const float halfStraight = std::max(shape.length * 0.5f - radius, 0.0f);
    // Keeps the inner loop from shrinking to nothing or turning over when the thickness reaches
    // the radius.
    const float innerRadius = std::max(radius - shape.thickness, radius * 0.1f);
    const int segments = std::max(shape.segmentsPerEnd, 2);
    const float repeat = shape.textureRepeatLength > 0 ? shape.textureRepeatLength : 1;
    const std::vector<LoopPoint> outer = BeltLoop(halfStraight, radius, segments);
    const std::vector<LoopPoint> inner = BeltLoop(halfStraight, innerRadius, segments);
    const float front = -shape.width * 0.5f, back = shape.width * 0.5f;
    // Gives the sides the same texture density across the belt as the running face: 0.12 thick and
    // 0.6 wide makes 0.2. The floor avoids a division by zero width.
    const float sideV = shape.thickness / std::max(shape.width, 1e-6f);
    for (std::size_t k = 0; k + 1 < outer.size(); ++k) {
        const LoopPoint& p0 = outer[k];
        const LoopPoint& p1 = outer[k + 1];
        // Inner points share the outer ones' u, so the sides' stripes stay radial.
        const LoopPoint& q0 = inner[k];
        const LoopPoint& q1 = inner[k + 1];
        // A top run 2.2 long with a repeat of 0.5 spans 4.4 repeats.
        const float u0 = p0.distance / repeat, u1 = p1.distance / repeat;
        mesh->AddQuad({p0.x, p0.y, front}, {p0.x, p0.y, back}, {p1.x, p1.y, back},
                      {p1.x, p1.y, front}, {u0, 0}, {u0, 1}, {u1, 1}, {u1, 0});
        // Wound the other way from the outer face, so that it looks into the loop.
        mesh->AddQuad({q0.x, q0.y, front}, {q1.x, q1.y, front}, {q1.x, q1.y, back},
                      {q0.x, q0.y, back}, {u0, 0}, {u1, 0}, {u1, 1}, {u0, 1});
        mesh->AddQuad({p0.x, p0.y, front}, {p1.x, p1.y, front}, {q1.x, q1.y, front},
                      {q0.x, q0.y, front}, {u0, 0}, {u1, 0}, {u1, sideV}, {u0, sideV});
        // The back side starts at v = 1, where the outer face ends, and the front side at v = 0,
        // so the texture continues round both edges.
        mesh->AddQuad({p0.x, p0.y, back}, {q0.x, q0.y, back}, {q1.x, q1.y, back},
                      {p1.x, p1.y, back}, {u0, 1}, {u0, 1 - sideV}, {u1, 1 - sideV}, {u1, 1});
    }
    mesh->Changed();
    return mesh;
}

}  // namespace engine
