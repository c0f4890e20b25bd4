#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Instantiate.h"

namespace game {

// A round progress bar that scenes carry as a marker but that does nothing yet: it has no
// fields and no per-frame work, so it overrides no lifecycle call and costs no frame time.
class CircelProgressBar : public engine::Component, public engine::Copyable {
public:
    engine::Component& CopyTo(engine::GameObject& target) const override;
};

}  // namespace game
