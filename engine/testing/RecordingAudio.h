#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A sound device for tests and benchmarks: it plays nothing and keeps what it was asked. Each
// voice keeps its current settings and its own lines ("clip EquipmentTap", "gain 0.5",
// "pitch 1", "loop true", "play", "stop"); `played` lists the clip names in the order they
// were started, across voices. A clip never ends by itself here: a voice plays until stopped.
class RecordingAudio final : public AudioBackend {
public:
    struct VoiceRecord {
        std::shared_ptr<const AudioClip> clip;
        float gain = 1;
        float pitch = 1;
        bool loop = false;
        bool playing = false;
        int playCount = 0;
        bool destroyed = false;
        std::vector<std::string> lines;
        // The clip's name, or "" without one.
        std::string clipName() const { return clip ? clip->name() : std::string(); }
        // Playing and loud enough to hear.
        bool audible() const { return playing && gain > 0; }
    };

    std::vector<std::string> played;
    // Plays a device that has run out of voices: CreateVoice gives 0.
    bool refuseVoices = false;
    // Off: only the current settings and play counts are kept, no lines and no `played`, so
    // a benchmark that plays millions of times neither allocates nor grows.
    bool keepLines = true;

    // Null for voice 0 or one never made.
    const VoiceRecord* Find(Voice voice) const;
    // The live voice playing, or last set to, this clip name; null when none.
    const VoiceRecord* FindByClip(const std::string& clipName) const;
    std::size_t LiveVoiceCount() const;
    const std::map<Voice, VoiceRecord>& Voices() const { return voices; }

    Voice CreateVoice() override;
    void DestroyVoice(Voice voice) override;
    void SetClip(Voice voice, const std::shared_ptr<const AudioClip>& clip) override;
    void SetGain(Voice voice, float gain) override;
    void SetPitch(Voice voice, float pitch) override;
    void SetLooping(Voice voice, bool loop) override;
    void Play(Voice voice) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) override;

private:
    VoiceRecord* Live(Voice voice);

    std::map<Voice, VoiceRecord> voices;
    Voice next = 1;
};

}  // namespace engine
