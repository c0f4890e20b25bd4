#pragma once

#include "engine/scene/Component.h"

namespace game {

// Asks the engine for 60 frames a second on the first frame.
class StartFPS : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 60;

protected:
    void Start() override;
};

}  // namespace game
