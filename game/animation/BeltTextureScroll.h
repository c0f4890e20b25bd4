#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace game {

// Makes a conveyor belt or a bucket chain look as if it runs: its texture scrolls at a
// constant speed. The fuel tank's events set the speed factor with the same values they give
// the machines' sequences (1 runs, 0 stands still), so the belt stops with the machines.
class BeltTextureScroll : public engine::Component {
public:
    std::shared_ptr<engine::Material> beltMaterial;
    std::string textureName = "_BaseMap";
    // The direction in texture space in which the belt runs.
    engine::Vector2 textureForward{1, 0};
    // Texture lengths per second at a speed factor of 1.
    float textureSpeed = 0.5f;
    float speedFactor = 1;

    // For editor events: 1 is normal speed, 0 stops the belt where it is.
    void SetSpeed(float speed) { speedFactor = speed; }

protected:
    void Update() override;
};

}  // namespace game
