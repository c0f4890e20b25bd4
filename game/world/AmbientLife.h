#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/world/SiteModels.h"

namespace game {

// Sways a flag about its pole: a slow swing with a quicker flutter on top, both about the
// vertical through `hinge` (a point of the flag's parent). The flag's pose when this wakes
// is the middle of the swing.
class FlagWave : public engine::Component {
public:
    // Authored.
    engine::Vector3 hinge;
    float swingDegrees = 16;
    float swingSeconds = 1.7f;
    float flutterDegrees = 6;
    float flutterSeconds = 0.37f;
    // Where in its swing it starts, as a share of one swing: flags side by side differ.
    float phase = 0;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Vector3 restPosition;
    engine::Quaternion restRotation;
    double elapsed = 0;
};

// Flies its object round a level circle, nose along the way, bobbing a little, and flaps two
// wings (pivots turned about their own x, the left one way and the right the other).
class CircleFlight : public engine::Component {
public:
    // Authored: the circle in the parent's frame.
    engine::Vector3 centre;
    float radius = 4;
    float degreesPerSecond = 24;
    float bob = 0.25f;
    engine::Ref<engine::GameObject> leftWing;
    engine::Ref<engine::GameObject> rightWing;
    float flapDegrees = 28;
    float flapSeconds = 0.45f;
    // State: where on the circle it is, in degrees.
    float angle = 0;

protected:
    void Start() override;
    void Update() override;

private:
    void Place();
    double elapsed = 0;
};

// Breathes a shared material's colour between two colours, and back, once a period: every
// renderer that holds it (all the ghosts of things a player can buy) pulses together.
class MaterialPulse : public engine::Component {
public:
    // Authored.
    std::shared_ptr<engine::Material> material;
    engine::Color low;
    engine::Color high;
    float periodSeconds = 2.4f;

protected:
    void Update() override;

private:
    double elapsed = 0;
};

// Lets a material's "_BaseMap" drift for ever (water), whatever the tank holds: unlike a
// belt it never stops.
class TextureDrift : public engine::Component {
public:
    // Authored.
    std::shared_ptr<engine::Material> material;
    // Texture lengths per second.
    engine::Vector2 velocity;

protected:
    void Update() override;
};

// What the ambience of one mine hangs on.
struct AmbientMine {
    engine::GameObject* object = nullptr;  // the mine, in whose frame its ground lies
    MineGround ground = MineGround::Quarry;
    const SiteModel* camp = nullptr;
};

// What AddAmbientLife made, for checks.
struct AmbientLifeHandles {
    std::vector<FlagWave*> flags;
    CircleFlight* bird = nullptr;
    MaterialPulse* ghostPulse = nullptr;
    // The water's rippled materials, each moved by a TextureDrift.
    std::vector<std::shared_ptr<engine::Material>> water;
};

// A site that is never quite still, whatever the player owns: each camp's flag sways, every
// stretch of water shimmers (a rippled layer over it whose texture drifts), a bird circles
// over the first mine, and the ghosts of what can be bought breathe brighter and back. All of
// it is cut from the site's shared shapes and paints, so it costs no more than one draw call
// of its own (the water's ripples) and nothing per frame but a few transforms.
AmbientLifeHandles AddAmbientLife(engine::Scene& scene, const SiteModels& models,
                                  const std::vector<AmbientMine>& mines);

}  // namespace game
