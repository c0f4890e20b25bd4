#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/platform/Log.h"

namespace engine {

// The sound device through OpenAL: OpenAL Soft natively, WebAudio in the browser build. Each
// voice is one OpenAL source; each clip is uploaded once, as 16-bit mono, the first time a
// voice is given it, and kept until the device closes.
class OpenAlAudio final : public AudioBackend {
public:
    // Opens the named device (null: the system's default) with a context of its own, or logs
    // one warning and gives null when there is no device: the game then runs silent. On a
    // machine without sound hardware OpenAL Soft opens nothing unless ALSOFT_DRIVERS=null.
    // The log must outlive the backend (the application's does).
    static std::shared_ptr<OpenAlAudio> Open(Log& log, const char* deviceName = nullptr);
#if defined(__EMSCRIPTEN__)
    // Opens the default device inside the page's first gesture (a tap's end, a click, a key)
    // and hands it to `opened`, once; a device that cannot open is not handed over. Making the
    // AudioContext costs the page's start most of 0.1 s, and before a gesture it may not play.
    static void OpenAtFirstGesture(Log& log,
                                   std::function<void(std::shared_ptr<OpenAlAudio>)> opened);
#endif
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    // What OpenAL calls the device it opened.
    std::string DeviceName() const;
    std::size_t UploadedClipCount() const {
        return buffers.size();
    }

    // A device out of sources gives voice 0 and logs once that those sounds stay silent.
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
    struct Device;
    struct Upload {
        std::shared_ptr<const AudioClip> clip;  // held, so its address is never reused
        unsigned buffer = 0;
    };

    OpenAlAudio(std::unique_ptr<Device> device, Log& log);
    // The OpenAL source of a voice; 0 for none.
    unsigned SourceOf(Voice voice) const;
    // The clip's buffer, uploaded on first use; 0 when the upload failed (logged once).
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);

    std::unique_ptr<Device> device;
    Log& log;
    std::map<Voice, unsigned> sources;
    std::vector<Upload> buffers;
    Voice next = 1;
    bool reportedNoVoice = false;
    bool reportedUpload = false;
};

}  // namespace engine
