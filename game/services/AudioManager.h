#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "game/core/Singleton.h"
#include "game/services/Sound.h"

namespace game {

// Plays the game's sounds by name. Every sound gets its own player at creation, all routed
// into one mixer group; the first frame starts the ambient "WorldSound". All sound is
// switched on and off by moving the mixer to one of two snapshots; the service keeps no
// switch of its own (a settings switch stores the choice and calls SoundsSetActive).
class AudioManager : public Singleton<AudioManager> {
public:
    static constexpr const char* kWorldSound = "WorldSound";
    static constexpr const char* kEquipmentTap = "EquipmentTap";
    static constexpr const char* kPurchase = "Purchase";
    static constexpr const char* kRefusal = "Refusal";
    static constexpr const char* kButtonTap = "ButtonTap";

    std::shared_ptr<engine::AudioMixerGroup> audioMixer;
    std::shared_ptr<engine::AudioMixerSnapshot> soundsNormalSnapshot;
    std::shared_ptr<engine::AudioMixerSnapshot> soundsMuteSnapshot;
    std::vector<Sound> sounds;

    // Starts the first sound of that name (exact case) from its beginning, also when it is
    // playing, at a pitch within its variation; an unknown name logs "Sound: '<name>' not
    // founded." and plays nothing.
    void Play(const std::string& soundName);
    // true: the normal snapshot, false: the mute one, at once. For editor events.
    void SoundsSetActive(bool active);

protected:
    void Awake() override;
    void Start() override;

private:
    // Its own generator: how a sound varies must not move the game's seeded random draws.
    std::minstd_rand pitchDraws{20240611};
};

}  // namespace game
