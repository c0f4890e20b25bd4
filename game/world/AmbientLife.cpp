#include "game/world/AmbientLife.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/app/Time.h"
#include "engine/math/Quaternion.h"

namespace game {

namespace {

constexpr float kTwoPi = 6.2831853f;

float Wave(double elapsed, float seconds, float phase = 0) {
    if (seconds <= 0) return 0;
    // Kept within one period, so a site left running for days waves as smoothly as at first.
    const double turns = std::fmod(elapsed / seconds + phase, 1.0);
    return std::sin(kTwoPi * static_cast<float>(turns));
}

float Step() {
    return static_cast<float>(engine::Time::deltaTime());
}

// Soft light crests on a water colour: the texture only darkens, so the layer's colour is
// the water's a little brightened, and the crests show brighter than the water around them.
constexpr float kWaterLift = 1.12f;

std::shared_ptr<engine::Texture> Ripples() {
    constexpr int kSize = 16;
    auto texture = std::make_shared<engine::Texture>();
    texture->width = kSize;
    texture->height = kSize;
    texture->channels = 4;
    texture->pixels.resize(static_cast<std::size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Two slanted crest lines a tile, a little wavy, on a calm trough.
            const float along = static_cast<float>(x) + 2.0f * std::sin(kTwoPi * y / kSize);
            const float crest = std::fmod(along + kSize, kSize / 2.0f);
            float shade = 1 / kWaterLift;
            if (crest < 1.0f)
                shade = 1;
            else if (crest < 2.0f)
                shade = 0.96f;
            else if (crest > 6.0f)
                shade = 0.87f;
            const auto v = static_cast<std::uint8_t>(shade * 255.0f + 0.5f);
            std::uint8_t* p = &texture->pixels[(static_cast<std::size_t>(y) * kSize + x) * 4];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    return texture;
}

bool IsWater(const ModelPart& part) {
    return part.shape == PartShape::Box &&
           (part.paint == Paint::River || part.paint == Paint::Lagoon);
}

// A rippled layer a hair over each stretch of water of a ground (coplanar faces flicker),
// each with its own material: the ripples keep one size however large the water, and each
// drifts at its own pace.
void AddWater(engine::Scene& scene, const SiteModels& models, const AmbientMine& mine,
              const std::shared_ptr<engine::Texture>& ripples, AmbientLifeHandles& made) {
    constexpr float kRippleTile = 3.5f;  // world units one tile of ripples covers
    int n = 0;
    for (const ModelPart& part : SiteModels::GroundParts(mine.ground)) {
        if (!IsWater(part)) continue;
        const std::string name = std::string("Shimmer_") + part.name;
        const float top = part.position.y + part.scale.y * 0.5f + 0.004f;
        const std::vector<ModelPart> layer = {{"Body",
                                               PartShape::Plane,
                                               part.paint,
                                               {part.position.x, top, part.position.z},
                                               part.euler,
                                               {part.scale.x, 1, part.scale.z}}};
        SiteModel built = models.Build(scene, mine.object, name, layer);
        auto material = std::make_shared<engine::Material>(*models.Material(part.paint));
        material->name = models.Material(part.paint)->name + "_" + name;
        const engine::Color c = SiteModels::PaintColor(part.paint);
        material->color = {c.r * kWaterLift, c.g * kWaterLift, c.b * kWaterLift, 1};
        material->SetMainTexture(ripples);
        material->SetTextureScale(engine::Material::kBaseMap,
                                  {part.scale.x / kRippleTile, part.scale.z / kRippleTile});
        for (engine::MeshRenderer* r : built.renderers) r->material = material;
        auto& drift = built.root->AddComponent<TextureDrift>();
        drift.material = material;
        const float speed = 0.06f + 0.015f * static_cast<float>(n % 3);
        drift.velocity = {speed, (n % 2 ? -0.35f : 0.35f) * speed};
        made.water.push_back(material);
        ++n;
    }
}

const std::vector<ModelPart>& BirdParts() {
    using S = PartShape;
    using P = Paint;
    static const std::vector<ModelPart> parts = {
        {"Body", S::Box, P::Dark, {0, 0, 0}, {}, {0.55f, 0.16f, 0.2f}},
        {"Head", S::Box, P::Dark, {0.32f, 0.06f, 0}, {}, {0.16f, 0.14f, 0.14f}},
        {"Beak", S::Pyramid, P::Orange, {0.44f, 0.06f, 0}, {0, 0, -90}, {0.08f, 0.12f, 0.08f}},
        {"Tail", S::Wedge, P::Dark, {-0.36f, 0.01f, 0}, {0, 90, 0}, {0.22f, 0.05f, 0.22f}},
        {"WingPivot_L", S::Group, P::Dark, {0, 0.03f, 0.1f}},
        {"Wing_L", S::Box, P::Dark, {0, 0, 0.42f}, {0, -8, 0}, {0.32f, 0.035f, 0.85f}, 4},
        {"WingPivot_R", S::Group, P::Dark, {0, 0.03f, -0.1f}},
        {"Wing_R", S::Box, P::Dark, {0, 0, -0.42f}, {0, 8, 0}, {0.32f, 0.035f, 0.85f}, 6},
    };
    return parts;
}

}  // namespace

void FlagWave::Awake() {
    const engine::Transform& t = gameObject().transform();
    restPosition = t.localPosition();
    restRotation = t.localRotation();
}

void FlagWave::Update() {
    elapsed += Step();
    const float degrees = swingDegrees * Wave(elapsed, swingSeconds, phase) +
                          flutterDegrees * Wave(elapsed, flutterSeconds, phase * 3);
    const engine::Quaternion turn = engine::Quaternion::AngleAxis(degrees, {0, 1, 0});
    engine::Transform& t = gameObject().transform();
    t.SetLocalPosition(hinge + turn * (restPosition - hinge));
    t.SetLocalRotation(turn * restRotation);
}

void CircleFlight::Start() {
    Place();
}

void CircleFlight::Update() {
    const float step = Step();
    elapsed += step;
    angle = std::fmod(angle + degreesPerSecond * step, 360.0f);
    Place();
}

void CircleFlight::Place() {
    const float a = angle * engine::Quaternion::kDegToRad;
    engine::Transform& t = gameObject().transform();
    t.SetLocalPosition(centre + engine::Vector3{std::cos(a), 0, std::sin(a)} * radius +
                       engine::Vector3{0, bob * Wave(elapsed, 3.1f), 0});
    // Nose along the way round, banked a little into the turn.
    const float bank = degreesPerSecond >= 0 ? -14.0f : 14.0f;
    const float heading = degreesPerSecond >= 0 ? -(angle + 90) : -(angle - 90);
    t.SetLocalEulerAngles({bank, heading, 0});
    const float flap = flapDegrees * Wave(elapsed, flapSeconds);
    if (engine::GameObject* wing = leftWing.get())
        wing->transform().SetLocalEulerAngles({-flap, 0, 0});
    if (engine::GameObject* wing = rightWing.get())
        wing->transform().SetLocalEulerAngles({flap, 0, 0});
}

void TextureDrift::Update() {
    engine::Material* m = material.get();
    if (!m) return;
    const engine::Vector2 at = m->mainTextureOffset() + velocity * Step();
    // A repeating texture looks the same one length on: staying within one keeps precision.
    m->SetMainTextureOffset({at.x - std::floor(at.x), at.y - std::floor(at.y)});
}

void MaterialPulse::Update() {
    engine::Material* m = material.get();
    if (!m) return;
    elapsed =
        std::fmod(elapsed + Step(), static_cast<double>(periodSeconds > 0 ? periodSeconds : 1));
    // 0 at low, 1 at high, easing in and out at both.
    const float t = 0.5f - 0.5f * std::cos(kTwoPi * static_cast<float>(elapsed) /
                                           (periodSeconds > 0 ? periodSeconds : 1));
    m->color = engine::Color::Lerp(low, high, t);
}

AmbientLifeHandles AddAmbientLife(engine::Scene& scene, const SiteModels& models,
                                  const std::vector<AmbientMine>& mines) {
    AmbientLifeHandles made;
    engine::GameObject& holder = scene.CreateGameObject("AmbientLife");
    const std::shared_ptr<engine::Texture> ripples = Ripples();

    for (std::size_t m = 0; m < mines.size(); ++m) {
        const AmbientMine& mine = mines[m];
        if (!mine.object) continue;
        AddWater(scene, models, mine, ripples, made);
        if (!mine.camp || !mine.camp->flag) continue;
        engine::GameObject& flag = *mine.camp->flag;
        auto& wave = flag.AddComponent<FlagWave>();
        // The pole stands at the flag's near edge: half its width in from its middle.
        const engine::Transform& t = flag.transform();
        wave.hinge = t.localPosition() - engine::Vector3{t.localScale().x * 0.5f + 0.05f, 0, 0};
        wave.phase = 0.37f * static_cast<float>(m);
        made.flags.push_back(&wave);
    }

    // Two birds over the first mine, where a new player first looks: large and wide enough to
    // be seen from the distance an upright phone frames the whole mine at, one circling above
    // the terraces and one lower over the camp.
    if (!mines.empty() && mines.front().object) {
        const struct {
            engine::Vector3 centre;
            float radius, degreesPerSecond, startAngle;
        } flights[] = {{{0, 7, 3}, 6, 24, 0}, {{-3, 5, 7}, 4, 30, 140}};
        for (const auto& f : flights) {
            SiteModel bird = models.Build(scene, mines.front().object, "Bird", BirdParts());
            bird.root->transform().SetLocalScale({2.2f, 2.2f, 2.2f});
            auto& flight = bird.root->AddComponent<CircleFlight>();
            flight.centre = f.centre;
            flight.radius = f.radius;
            flight.degreesPerSecond = f.degreesPerSecond;
            flight.angle = f.startAngle;
            for (const MovingPart& pivot : bird.movingParts) {
                const std::string name = pivot.object->name();
                if (name == "WingPivot_L") flight.leftWing = pivot.object;
                if (name == "WingPivot_R") flight.rightWing = pivot.object;
            }
            if (!made.bird) made.bird = &flight;
        }
    }

    // The ghosts: from a pale glass blue to a warm light and back, so what can be bought
    // catches the eye on the palest ground.
    auto& pulse = holder.AddComponent<MaterialPulse>();
    pulse.material = models.Ghost();
    pulse.low = {0.55f, 0.78f, 1.0f, 0.42f};
    pulse.high = {1.0f, 0.93f, 0.62f, 0.72f};
    made.ghostPulse = &pulse;
    return made;
}

}  // namespace game
