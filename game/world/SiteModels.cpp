#include "game/world/SiteModels.h"

#include <cstdint>

#include "engine/render/Primitives.h"

namespace game {

namespace {

using engine::Color;

// Toy colours: saturated but never pure, so the sun and the fog have room to work.
const Color kPalette[static_cast<int>(Paint::Count)] = {
    {0.98f, 0.76f, 0.14f, 1},  // Yellow
    {0.95f, 0.50f, 0.13f, 1},  // Orange
    {0.24f, 0.24f, 0.27f, 1},  // Dark
    {0.66f, 0.69f, 0.73f, 1},  // Steel
    {0.56f, 0.80f, 0.92f, 1},  // Glass
    {0.95f, 0.95f, 0.92f, 1},  // White
    {0.86f, 0.22f, 0.18f, 1},  // Red
    {0.93f, 0.86f, 0.66f, 1},  // Canvas
    {0.40f, 0.62f, 0.36f, 1},  // Green
    {0.66f, 0.45f, 0.27f, 1},  // Wood
    {0.62f, 0.26f, 0.20f, 1},  // Roof
    {0.90f, 0.16f, 0.16f, 1},  // FlagRed
    {0.20f, 0.42f, 0.86f, 1},  // FlagBlue
    {0.74f, 0.70f, 0.62f, 1},  // Quarry
    {0.63f, 0.61f, 0.57f, 1},  // QuarryRock
    {0.88f, 0.78f, 0.55f, 1},  // Sand
    {0.27f, 0.58f, 0.88f, 1},  // River
    {0.82f, 0.60f, 0.31f, 1},  // Ochre
    {0.72f, 0.49f, 0.25f, 1},  // OchreStep
    {0.22f, 0.66f, 0.72f, 1},  // Lagoon
    {0.55f, 0.34f, 0.25f, 1},  // Earth
    {0.42f, 0.26f, 0.20f, 1},  // EarthDark
    {0.62f, 0.50f, 0.37f, 1},  // Dirt
    {0.50f, 0.68f, 0.37f, 1},  // Grass
    {0.47f, 0.66f, 0.42f, 1},  // Hill
    {0.30f, 0.56f, 0.30f, 1},  // Foliage
    {0.48f, 0.34f, 0.22f, 1},  // Bark
    {0.60f, 0.52f, 0.44f, 1},  // Ore
    {0.80f, 0.93f, 0.97f, 1},  // Foam
    {0.50f, 0.39f, 0.29f, 1},  // Rut
    {1.0f, 1.0f, 1.0f, 1},     // Tread: the texture carries the colour
    {1.0f, 1.0f, 1.0f, 1},     // BeltTread
};

// Stripes across u: a cleat of `cleat` columns in `light`, the rest in `dark`, with darker
// rims along v. Rows run from the top, as engine::Texture keeps them.
std::shared_ptr<engine::Texture> Stripes(int width, int cleat, Color light, Color dark) {
    // With width 16 and cleat 6, columns 0 to 5 are light and 6 to 15 dark; rows 0 and 7 are the
    // rims, a quarter of the way to black.
    auto texture = std::make_shared<engine::Texture>();
    texture->width = width;
    texture->height = 8;
    texture->channels = 4;
    texture->pixels.resize(static_cast<std::size_t>(width) * 8 * 4);
    // Adding 0.5 rounds to nearest: 0.42 becomes 107.6, stored as 107. There is no clamp, so
    // channels must stay within 0 to 1.
    const auto byte = [](float v) { return static_cast<std::uint8_t>(v * 255.0f + 0.5f); };
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < width; ++x) {
            Color c = x < cleat ? light : dark;
            if (y == 0 || y == 7) c = Color::Lerp(c, {0, 0, 0, 1}, 0.25f);
            // Four bytes per pixel, row by row: in a 16-wide texture, x = 2, y = 1 starts at byte
            // 72.
            std::uint8_t* p = &texture->pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = byte(c.r);
            p[1] = byte(c.g);
            p[2] = byte(c.b);
            p[3] = 255;
        }
    return texture;
}

// The tables name their pivots; the name says how the pivot moves: a wash drum turns once in
// three seconds, a drill in 1.2, a radiator fan in 0.8.
MovingPart Moving(engine::GameObject& object, const std::string& partName) {
    MovingPart part;
    part.object = &object;
    if (partName == "Drum") part.spin = {120, 0, 0};
    if (partName == "Drill") part.spin = {300, 0, 0};
    if (partName == "Fan") part.spin = {0, 0, 450};
    part.tips = partName == "Bed";
    return part;
}

// A shape listed here gets a material of its own in Build; one left out would share its paint's
// material, and scrolling it would scroll every model using that paint.
bool IsRunning(PartShape shape) {
    return shape == PartShape::Track || shape == PartShape::Belt || shape == PartShape::BucketLine;
}

}  // namespace

// Paint::Count is a size, not a colour: passing it reads past the table.
Color SiteModels::PaintColor(Paint paint) {
    return kPalette[static_cast<int>(paint)];
}

SiteModels::SiteModels() {
    using engine::Primitives;
    meshes[static_cast<int>(PartShape::Box)] = Primitives::Box();
    meshes[static_cast<int>(PartShape::Cylinder)] = Primitives::Cylinder(0.5f, 1, 14);
    meshes[static_cast<int>(PartShape::Cone)] = Primitives::Cone(0.5f, 1, 12);
    meshes[static_cast<int>(PartShape::Pyramid)] = Primitives::Cone(0.5f, 1, 4);
    meshes[static_cast<int>(PartShape::Wedge)] = Primitives::Wedge();
    meshes[static_cast<int>(PartShape::Track)] =
        Primitives::TrackBelt({3.0f, 0.8f, 0.5f, 0.14f, 8, 0.3f});
    meshes[static_cast<int>(PartShape::Belt)] =
        Primitives::TrackBelt({8.0f, 0.3f, 0.8f, 0.08f, 6, 0.8f});
    meshes[static_cast<int>(PartShape::BucketLine)] =
        Primitives::TrackBelt({5.0f, 0.6f, 0.7f, 0.16f, 6, 0.6f});
    meshes[static_cast<int>(PartShape::Plane)] = Primitives::Plane();

    for (int p = 0; p < static_cast<int>(Paint::Count); ++p)
        materials[p] = std::make_shared<engine::Material>("Site_" + std::to_string(p), kPalette[p]);
    materials[static_cast<int>(Paint::Tread)]->name = "Site_Tread";
    materials[static_cast<int>(Paint::Tread)]->SetMainTexture(
        Stripes(16, 6, {0.42f, 0.42f, 0.44f, 1}, {0.17f, 0.17f, 0.19f, 1}));
    materials[static_cast<int>(Paint::BeltTread)]->name = "Site_BeltTread";
    materials[static_cast<int>(Paint::BeltTread)]->SetMainTexture(
        Stripes(16, 4, {0.55f, 0.50f, 0.42f, 1}, {0.25f, 0.25f, 0.27f, 1}));

    ghost = std::make_shared<engine::Material>("Site_Ghost", Color{0.55f, 0.78f, 1.0f, 0.42f});
    ghost->renderMode = engine::RenderMode::Transparent;
}

SiteModel SiteModels::Build(engine::Scene& scene, engine::GameObject* parent,
                            const std::string& name, const std::vector<ModelPart>& parts) const {
    SiteModel model;
    model.root = &scene.CreateGameObject(name, parent);
    std::vector<engine::GameObject*> built;
    built.reserve(parts.size());
    std::shared_ptr<engine::Material> running[static_cast<int>(Paint::Count)];
    for (const ModelPart& part : parts) {
        engine::GameObject* under = model.root;
        if (part.parent >= 0 && static_cast<std::size_t>(part.parent) < built.size())
            under = built[static_cast<std::size_t>(part.parent)];
        engine::GameObject& object = scene.CreateGameObject(part.name, under);
        engine::Transform& t = object.transform();
        t.SetLocalPosition(part.position);
        t.SetLocalEulerAngles(part.euler);
        t.SetLocalScale(part.scale);
        built.push_back(&object);
        const std::string partName = part.name;
        if (partName == "Body") model.body = &object;
        if (partName == "Flag") model.flag = &object;
        if (part.shape == PartShape::Group) {
            model.movingParts.push_back(Moving(object, partName));
            continue;
        }
        std::shared_ptr<engine::Material> material = Material(part.paint);
        if (IsRunning(part.shape)) {
            // Its own copy, so this model's tracks run and stop on their own; the texture is
            // shared, so the copies still draw together.
            std::shared_ptr<engine::Material>& own = running[static_cast<int>(part.paint)];
            if (!own) {
                own = std::make_shared<engine::Material>(*material);
                own->name = material->name + "_" + name;
                model.runningMaterials.push_back({own, part.shape != PartShape::Track});
            }
            material = own;
        }
        model.renderers.push_back(&object.AddComponent<engine::MeshRenderer>(
            meshes[static_cast<int>(part.shape)], std::move(material)));
    }
    if (!model.body) model.body = model.root;
    return model;
}

SiteModel SiteModels::BuildEquipment(engine::Scene& scene, engine::GameObject* parent,
                                     EquipmentType type) const {
    return Build(scene, parent, std::string("Model_") + ToString(type), EquipmentParts(type));
}

SiteModel SiteModels::BuildCamp(engine::Scene& scene, engine::GameObject* parent,
                                int variant) const {
    return Build(scene, parent, "Camp", CampParts(variant));
}

}  // namespace game
