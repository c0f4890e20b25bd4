/*
 * Plays voices through OpenAL: each voice number maps to one OpenAL source, and each clip is
 * uploaded once to a buffer that sources share. Open makes the device and its context current
 * before the object exists, and the other calls rely on that context. SetClip uploads through
 * BufferFor on first use. In the browser, opening can also wait for a gesture: OpenAtFirstGesture
 * stores a callback, page listeners call mt_web_audio_gesture, and that opens the device and hands
 * it over.
 */
#include "engine/audio/backends/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cmath>
#include <cstdint>
#include <limits>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {

#if defined(__EMSCRIPTEN__)
namespace {
// Browsers start a page's AudioContext suspended until a gesture. Emscripten's OpenAL resumes
// it on the first touchstart, mousedown or keydown, once; but a touchstart is not a gesture
// to Chrome, and a game that takes its touches cancels the mouse events a phone would send
// after them. So a phone's first tap would leave the game silent for good. These listeners
// resume on the events that are gestures, and stay until the sound is running.
// clang-format off
EM_JS(void, mt_web_audio_resume_on_gesture, (), {
    var events = ["pointerup", "touchend", "click", "keydown", "mousedown"];
    var resume = function() {
        // resume() finishes later, so the event that asks for it still sees a state other than
        // running. The listeners therefore go at a later event, once every context found is
        // running.
        var running = true;
        for (var id in AL.contexts) {
            var audio = AL.contexts[id] && AL.contexts[id].audioCtx;
            if (!audio) continue;
            if (audio.state === "suspended") audio.resume();
            if (audio.state !== "running") running = false;
        }
        if (!running) return;
        events.forEach(function(e) { window.removeEventListener(e, resume, true); });
    };
    events.forEach(function(e) { window.addEventListener(e, resume, true); });
});

// The first of those events calls back into the program, once.
EM_JS(void, mt_web_audio_open_on_gesture, (), {
    var events = ["pointerup", "touchend", "click", "keydown", "mousedown"];
    var open = function() {
        // One tap can raise pointerup, touchend and click in turn; removing the listeners before
        // the call lets only the first of them through.
        events.forEach(function(e) { window.removeEventListener(e, open, true); });
        Module["_mt_web_audio_gesture"]();
    };
    events.forEach(function(e) { window.addEventListener(e, open, true); });
});
// clang-format on

struct GestureOpening {
    // A pointer to the caller's log, used when the gesture comes, so the log must live until then.
    Log* log = nullptr;
    std::function<void(std::shared_ptr<OpenAlAudio>)> opened;
};
GestureOpening gestureOpening;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void mt_web_audio_gesture() {
    // Does nothing when no opening is pending. The callback is taken out before it is used, so a
    // second gesture finds none, and clearing it is explicit because a moved-from std::function
    // has no specified state. If Open fails, the callback is not called and no retry is armed.
    if (!gestureOpening.log || !gestureOpening.opened) return;
    auto opened = std::move(gestureOpening.opened);
    gestureOpening.opened = nullptr;
    if (auto audio = OpenAlAudio::Open(*gestureOpening.log)) opened(std::move(audio));
}

void OpenAlAudio::OpenAtFirstGesture(Log& log,
                                     std::function<void(std::shared_ptr<OpenAlAudio>)> opened) {
    // A second call before the gesture replaces the earlier callback, which is then never called.
    gestureOpening.log = &log;
    gestureOpening.opened = std::move(opened);
    mt_web_audio_open_on_gesture();
}
#endif

// Bare handles without a destructor: ~OpenAlAudio releases them.
struct OpenAlAudio::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

// A null deviceName asks for the default device. Failure is logged and returned as null, with
// whatever was already opened released again.
std::shared_ptr<OpenAlAudio> OpenAlAudio::Open(Log& log, const char* deviceName) {
    const std::string shown = deviceName ? std::string("'") + deviceName + "'" : "the default";
    ALCdevice* alDevice = alcOpenDevice(deviceName);
    if (!alDevice) {
        log.Warning("Audio: no sound device (" + shown +
                    " could not be opened); the game runs silent");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(alDevice, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        // The context goes before its device, since a device cannot be closed properly while it
        // still has one.
        if (context) alcDestroyContext(context);
        alcCloseDevice(alDevice);
        log.Warning("Audio: the sound device " + shown +
                    " opened but gave no playback context; the game runs silent");
        return nullptr;
    }
#if defined(__EMSCRIPTEN__)
    mt_web_audio_resume_on_gesture();
#endif
    auto parts = std::make_unique<Device>();
    parts->device = alDevice;
    parts->context = context;
    return std::shared_ptr<OpenAlAudio>(new OpenAlAudio(std::move(parts), log));
}

OpenAlAudio::OpenAlAudio(std::unique_ptr<Device> device, Log& log)
    : device(std::move(device)), log(log) {}

OpenAlAudio::~OpenAlAudio() {
    // Sources first: a buffer still attached to one cannot be deleted.
    for (const auto& [voice, source] : sources) {
        ALuint name = source;
        alSourceStop(name);
        alDeleteSources(1, &name);
    }
    for (const Upload& upload : buffers) {
        ALuint name = upload.buffer;
        alDeleteBuffers(1, &name);
    }
    // A context should not be current when it is destroyed, so it is detached first; the device
    // closes last.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(device->context);
    alcCloseDevice(device->device);
}

std::string OpenAlAudio::DeviceName() const {
    const ALCchar* name = alcGetString(device->device, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

unsigned OpenAlAudio::SourceOf(Voice voice) const {
    auto it = sources.find(voice);
    return it == sources.end() ? 0 : it->second;
}

AudioBackend::Voice OpenAlAudio::CreateVoice() {
    // OpenAL keeps an error until it is read. Reading it here drops a stale one, so the check
    // below speaks only for alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        // Logged once per shortage: DestroyVoice clears the flag, because a freed source may let
        // the next voice succeed.
        if (!reportedNoVoice)
            log.Warning("Audio: the sound device has no voice left; further sounds stay silent");
        reportedNoVoice = true;
        return 0;
    }
    // Heard as it is, wherever the listener stands: the game's sounds are not placed in space.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    const Voice voice = next++;
    sources[voice] = source;
    return voice;
}

void OpenAlAudio::DestroyVoice(Voice voice) {
    auto it = sources.find(voice);
    if (it == sources.end()) return;
    ALuint name = it->second;
    alSourceStop(name);
    alDeleteSources(1, &name);
    sources.erase(it);
    reportedNoVoice = false;
}

// Returns the clip's buffer, uploading it on first use, or 0 when that fails. Clips are matched by
// pointer, not content, so two equal clips get two buffers. The list shares ownership of each
// clip, which keeps its address from being reused by another clip, and buffers stay until the
// destructor.
unsigned OpenAlAudio::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    for (const Upload& upload : buffers)
        if (upload.clip == clip) return upload.buffer;
    std::vector<std::int16_t> pcm;
    pcm.reserve(clip->samplesCount());
    // AudioClip has clamped the samples to -1..1, so the result fits 16 bits: 1 becomes 32767, -1
    // becomes -32767 and 0.25 becomes 8192.
    for (float s : clip->samples())
        pcm.push_back(static_cast<std::int16_t>(std::lrint(s * 32767.0f)));
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // An empty clip counts as a failure. The size check keeps the byte count, two per sample,
    // within the ALsizei it is cast to below.
    if (alGetError() == AL_NO_ERROR && !pcm.empty() &&
        pcm.size() * sizeof(std::int16_t) <=
            static_cast<std::size_t>(std::numeric_limits<ALsizei>::max())) {
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->frequency());
        if (alGetError() == AL_NO_ERROR) {
            buffers.push_back({clip, buffer});
            return buffer;
        }
    }
    // Reached by every failure. The buffer may exist although the upload failed, so it is deleted,
    // and the error is read away so it is not blamed on a later call.
    if (buffer) alDeleteBuffers(1, &buffer);
    alGetError();
    if (!reportedUpload)
        log.Warning("Audio: the clip '" + clip->name() +
                    "' could not be handed to the sound device; it stays silent");
    reportedUpload = true;
    return 0;
}

void OpenAlAudio::SetClip(Voice voice, const std::shared_ptr<const AudioClip>& clip) {
    const ALuint source = SourceOf(voice);
    if (!source) return;
    // OpenAL refuses to change the buffer of a playing source, so the stop comes first. Buffer 0,
    // for a null clip or a failed upload, detaches the old one.
    alSourceStop(source);
    const ALuint buffer = clip ? BufferFor(clip) : 0;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
}

void OpenAlAudio::SetGain(Voice voice, float gain) {
    // Source 0 stands for an unknown voice here and in the calls below, which then do nothing.
    if (const ALuint source = SourceOf(voice)) alSourcef(source, AL_GAIN, gain);
}

void OpenAlAudio::SetPitch(Voice voice, float pitch) {
    if (const ALuint source = SourceOf(voice)) alSourcef(source, AL_PITCH, pitch);
}

void OpenAlAudio::SetLooping(Voice voice, bool loop) {
    if (const ALuint source = SourceOf(voice)) alSourcei(source, AL_LOOPING, loop ? AL_TRUE : 0);
}

void OpenAlAudio::Play(Voice voice) {
    const ALuint source = SourceOf(voice);
    if (!source) return;
    // Rewinding first makes the restart explicit rather than left to the implementation.
    alSourceRewind(source);
    alSourcePlay(source);
}

void OpenAlAudio::Stop(Voice voice) {
    if (const ALuint source = SourceOf(voice)) alSourceStop(source);
}

bool OpenAlAudio::IsPlaying(Voice voice) {
    const ALuint source = SourceOf(voice);
    if (!source) return false;
    // Stays as the answer if the query writes nothing. A source never played is in the initial
    // state and also counts as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace engine
