#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"

namespace game {

// One sound of the sound service's list, as the scene authors it. The player is made by the
// service at its creation.
struct Sound {
    std::string soundName;
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<const engine::AudioClip> audioClip;
    float volume = 1;
    float pith = 1;
    bool loop = false;
    // Each play picks a pitch up to this share above or below `pith`, so that a sound played
    // in quick succession (taps) does not drone. 0 plays at `pith` every time.
    float pitchVariation = 0;
};

}  // namespace game
