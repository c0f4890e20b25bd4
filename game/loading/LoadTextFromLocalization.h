#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"

namespace game {

// One tip object picked at random from `textsGO` and activated (its localized text fills
// itself in the player's language as it appears), over a background that fades out.
class LoadTextFromLocalization : public engine::Component {
public:
    // Authored; the tip objects are authored inactive.
    std::vector<engine::Ref<engine::GameObject>> textsGO;
    engine::Ref<engine::Image> image;
    float showTime = 3;
    float dissolveSpeed = 0.1f;
    // The fade's opacity.
    float alpha = 1;

protected:
    void Start() override;
};

}  // namespace game
