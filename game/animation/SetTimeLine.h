#pragma once

#include <memory>

#include "engine/anim/SequenceAsset.h"
#include "engine/anim/SequencePlayer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

// Gives a sequence player its sequence at creation and plays it from the start.
class SetTimeLine : public engine::Component {
public:
    engine::Ref<engine::SequencePlayer> director;
    std::shared_ptr<const engine::SequenceAsset> asset;

protected:
    void Awake() override;
};

}  // namespace game
