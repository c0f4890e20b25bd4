/*
 * Keeps one record per voice in a map keyed by id and changes it as the calls come in, with no
 * sound behind it. Calls that change a voice, and IsPlaying, go through Live, so an unknown or
 * destroyed voice is ignored. Find also reads destroyed voices, whose records stay in the map.
 * With keepLines on, the calls that take effect also leave a text line, and Play adds the clip's
 * name to the list shared by all voices.
 */
#include "engine/testing/RecordingAudio.h"

#include <sstream>

namespace engine {

namespace {
std::string Number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}
}  // namespace

RecordingAudio::VoiceRecord* RecordingAudio::Live(Voice voice) {
    auto it = voices.find(voice);
    return it == voices.end() || it->second.destroyed ? nullptr : &it->second;
}

const RecordingAudio::VoiceRecord* RecordingAudio::Find(Voice voice) const {
    auto it = voices.find(voice);
    return it == voices.end() ? nullptr : &it->second;
}

const RecordingAudio::VoiceRecord* RecordingAudio::FindByClip(const std::string& clipName) const {
    const VoiceRecord* found = nullptr;
    for (const auto& [id, record] : voices) {
        if (record.destroyed || record.clipName() != clipName) continue;
        // A playing match replaces a silent one, but not another playing one. With voice 1 stopped
        // and voices 2 and 3 playing the same clip, the answer is 2; with none playing it is the
        // lowest id.
        if (!found || (record.playing && !found->playing)) found = &record;
    }
    return found;
}

std::size_t RecordingAudio::LiveVoiceCount() const {
    std::size_t count = 0;
    for (const auto& [id, record] : voices) count += !record.destroyed;
    return count;
}

AudioBackend::Voice RecordingAudio::CreateVoice() {
    // A refusal uses up no id, so numbering goes on without a gap once voices are allowed again.
    if (refuseVoices) return 0;
    const Voice voice = next++;
    voices[voice];
    return voice;
}

void RecordingAudio::DestroyVoice(Voice voice) {
    if (VoiceRecord* r = Live(voice)) {
        r->playing = false;
        r->destroyed = true;
        if (keepLines) r->lines.push_back("destroy");
    }
}

void RecordingAudio::SetClip(Voice voice, const std::shared_ptr<const AudioClip>& clip) {
    if (VoiceRecord* r = Live(voice)) {
        r->clip = clip;
        // A new clip stops the voice, so Play must be called again after it.
        r->playing = false;
        if (keepLines) r->lines.push_back("clip " + r->clipName());
    }
}

void RecordingAudio::SetGain(Voice voice, float gain) {
    if (VoiceRecord* r = Live(voice)) {
        r->gain = gain;
        if (keepLines) r->lines.push_back("gain " + Number(gain));
    }
}

void RecordingAudio::SetPitch(Voice voice, float pitch) {
    if (VoiceRecord* r = Live(voice)) {
        r->pitch = pitch;
        if (keepLines) r->lines.push_back("pitch " + Number(pitch));
    }
}

void RecordingAudio::SetLooping(Voice voice, bool loop) {
    if (VoiceRecord* r = Live(voice)) {
        r->loop = loop;
        if (keepLines) r->lines.push_back(loop ? "loop true" : "loop false");
    }
}

void RecordingAudio::Play(Voice voice) {
    VoiceRecord* r = Live(voice);
    // Without a clip nothing starts, and neither the play count nor the lines change.
    if (!r || !r->clip) return;
    r->playing = true;
    ++r->playCount;
    if (keepLines) r->lines.push_back("play");
    if (keepLines) played.push_back(r->clipName());
}

void RecordingAudio::Stop(Voice voice) {
    if (VoiceRecord* r = Live(voice)) {
        r->playing = false;
        if (keepLines) r->lines.push_back("stop");
    }
}

bool RecordingAudio::IsPlaying(Voice voice) {
    const VoiceRecord* r = Live(voice);
    return r && r->playing;
}

}  // namespace engine
