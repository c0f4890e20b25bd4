#include "game/animation/BeltTextureScroll.h"

#include <cmath>

#include "engine/app/Time.h"

namespace game {

namespace {
// A repeating texture looks the same one whole length further on; keeping the offset within
// one length keeps its precision on a belt that runs for hours.
float Wrap(float offset) {
    return offset - std::floor(offset);
}
}  // namespace

void BeltTextureScroll::Update() {
    engine::Material* material = beltMaterial.get();
    if (!material || speedFactor == 0) return;
    const float step = textureSpeed * speedFactor * static_cast<float>(engine::Time::deltaTime());
    if (step == 0) return;
    const engine::Vector2 offset = material->GetTextureOffset(textureName) + textureForward * step;
    material->SetTextureOffset(textureName, {Wrap(offset.x), Wrap(offset.y)});
}

}  // namespace game
