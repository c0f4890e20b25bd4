#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// One tip picked at random from `texts`, shown with its background and then faded out.
class LoadGameText : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> image;
    float showTime = 3;
    float dissolveSpeed = 0.1f;
    std::vector<std::string> texts;
    // The fade's opacity.
    float alpha = 1;

protected:
    void Awake() override;
};

}  // namespace game
