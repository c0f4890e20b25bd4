/*
 * Checks that AudioSource passes its settings and play calls to an audio device, using one that
 * records what it receives. A source takes a voice from the device when its object first becomes
 * active; settings made earlier are stored and sent then, and later ones are sent at once.
 * SourceWorld builds one such source and lets a test set it up before the scene is created. The
 * tests compare the source's own state with the lines, gain and play counts recorded for its
 * voice.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/testing/RecordingAudio.h"
#include "tests/support/TestWorld.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::RecordingAudio;
using engine::Scene;
using testing_support::TestWorld;
using Lines = std::vector<std::string>;

namespace {

std::shared_ptr<const AudioClip> Clip(const std::string& name) {
    // 800 samples at 8000 per second make a clip of 0.1 s.
    return AudioClip::Create(name, 8000, std::vector<float>(800, 0.5f));
}

// One source on its own object, authored by `author` before the scene is created.
struct SourceWorld {
    AudioSource* source = nullptr;
    std::unique_ptr<TestWorld> world;

    // The author function is where a test makes settings that must exist before creation; anything
    // done to source afterwards happens on a live one. The process argument lets a test replace or
    // alter the audio device.
    explicit SourceWorld(std::function<void(AudioSource&)> author = {},
                         TestWorld::Process process = {}) {
        world = std::make_unique<TestWorld>(
            [&](Scene& s) {
                source = &s.CreateGameObject("Speaker").AddComponent<AudioSource>();
                if (author) author(*source);
            },
            process);
    }
    RecordingAudio& audio() { return world->audio(); }
    // Needs a device that has handed out a voice. The record remains after the voice is destroyed,
    // so its last lines can still be read then.
    const RecordingAudio::VoiceRecord& voice() { return audio().Voices().begin()->second; }
};

}  // namespace

TEST(AudioSource, SettingsAuthoredBeforeCreationReachTheDeviceAtCreationAndNothingPlays) {
    SourceWorld w([](AudioSource& s) {
        s.SetClip(Clip("Drum"));
        s.SetVolume(0.5f);
        s.SetPitch(1.25f);
        s.SetLoop(true);
    });
    ASSERT_EQ(w.audio().LiveVoiceCount(), 1u);
    // Compares the full list, so it fixes the order of the settings and also shows that no play
    // call was sent.
    EXPECT_EQ(w.voice().lines, (Lines{"clip Drum", "gain 0.5", "pitch 1.25", "loop true"}));
    EXPECT_FALSE(w.source->isPlaying());
    EXPECT_TRUE(w.audio().played.empty());
}

TEST(AudioSource, SettingsMadeAfterCreationReachTheDeviceAtOnce) {
    SourceWorld w;
    w.source->SetClip(Clip("Bell"));
    w.source->SetVolume(0.25f);
    w.source->SetPitch(2);
    w.source->SetLoop(false);
    const Lines& lines = w.voice().lines;
    // The last four lines are compared, which leaves out whatever the voice was sent when it was
    // created.
    EXPECT_EQ(Lines(lines.end() - 4, lines.end()),
              (Lines{"clip Bell", "gain 0.25", "pitch 2", "loop false"}));
}

TEST(AudioSource, PlayStartsFromTheBeginningAlsoWhenAlreadyPlaying) {
    SourceWorld w([](AudioSource& s) {
        s.SetClip(Clip("Loop"));
        s.SetLoop(true);
    });
    w.source->Play();
    w.world->Frames(3);
    // The clip loops and is still playing, so this second call has to restart it; the device
    // counts two plays and not one.
    w.source->Play();
    EXPECT_TRUE(w.source->isPlaying());
    EXPECT_EQ(w.voice().playCount, 2);
    EXPECT_EQ(w.audio().played, (Lines{"Loop", "Loop"}));
    w.source->Stop();
    EXPECT_FALSE(w.source->isPlaying());
}

TEST(AudioSource, PlayOnAwakePlaysAtCreationAndAtEveryEnableAndDisablingStops) {
    SourceWorld w([](AudioSource& s) {
        s.SetClip(Clip("Hum"));
        s.playOnAwake = true;
    });
    EXPECT_TRUE(w.source->isPlaying());
    w.source->SetEnabled(false);
    EXPECT_FALSE(w.source->isPlaying());
    w.source->SetEnabled(true);
    EXPECT_TRUE(w.source->isPlaying());
    // One play comes from creation and one from enabling again, without a call to Play in the
    // test.
    EXPECT_EQ(w.audio().played, (Lines{"Hum", "Hum"}));
}

TEST(AudioSource, ADisabledSourceDoesNotPlayAndSaysWhy) {
    SourceWorld w([](AudioSource& s) { s.SetClip(Clip("Tap")); });
    // Deactivating the object is enough to make its source count as disabled, though the component
    // itself was not switched off.
    w.source->gameObject().SetActive(false);
    w.source->Play();
    EXPECT_TRUE(w.audio().played.empty());
    EXPECT_TRUE(w.world->log().Contains(engine::LogLevel::Warning,
                                        "AudioSource on 'Speaker': cannot play a disabled"));
}

TEST(AudioSource, WithoutAClipPlayIsSilentAndChangingTheClipStopsIt) {
    SourceWorld w;
    w.source->Play();
    EXPECT_FALSE(w.source->isPlaying());
    w.source->SetClip(Clip("A"));
    w.source->Play();
    // Clip A is playing at this point. The new clip does not take over its playback and needs a
    // Play of its own.
    w.source->SetClip(Clip("B"));
    EXPECT_FALSE(w.source->isPlaying());
    // Unlike playing a disabled source, playing one without a clip is not worth a warning.
    EXPECT_TRUE(w.world->log().Lines().empty());
}

TEST(AudioSource, VolumeAndPitchAreKeptInRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // One number is tried as both volume and pitch. Values out of range go to the nearest end, so
    // 7 gives volume 1 and the highest pitch. NaN and infinity are not clamped but replaced, by
    // silence for the volume and by the normal pitch of 1.
    const struct {
        float asked, volume, pitch;
    } cases[] = {
        {0.5f, 0.5f, 0.5f},
        {-1, 0, AudioSource::kMinPitch},
        {0, 0, AudioSource::kMinPitch},
        {7, 1, AudioSource::kMaxPitch},
        {nan, 0, 1},
        {inf, 0, 1},
    };
    SourceWorld w;
    for (const auto& c : cases) {
        w.source->SetVolume(c.asked);
        w.source->SetPitch(c.asked);
        EXPECT_EQ(w.source->volume(), c.volume) << c.asked;
        EXPECT_EQ(w.source->pitch(), c.pitch) << c.asked;
        // The device must receive the corrected value, not the one asked for.
        EXPECT_EQ(w.voice().gain, c.volume) << c.asked;
        EXPECT_EQ(w.voice().pitch, c.pitch) << c.asked;
    }
}

TEST(AudioSource, DestroyingTheSourceGivesItsVoiceBack) {
    SourceWorld w([](AudioSource& s) { s.SetClip(Clip("Tap")); });
    w.source->Play();
    // From here on source points to a destroyed object, so the checks go through the device's
    // records instead.
    w.world->app().Destroy(w.source->gameObject());
    EXPECT_EQ(w.audio().LiveVoiceCount(), 0u);
    EXPECT_EQ(w.voice().lines.back(), "destroy");
}

TEST(AudioSource, WithoutADeviceOrWithoutAVoiceItKeepsItsSettingsAndStaysSilent) {
    // Two ways to end up without a voice: a device that refuses to give one, and no device at all.
    // The source must behave the same in both.
    for (bool refuse : {false, true}) {
        TestWorld::Process process;
        if (refuse)
            process.audio->refuseVoices = true;
        else
            process.audio = nullptr;
        SourceWorld w(
            [](AudioSource& s) {
                s.SetClip(Clip("Tap"));
                s.SetVolume(0.3f);
            },
            process);
        w.source->Play();
        w.source->SetPitch(2);
        EXPECT_FALSE(w.source->isPlaying()) << refuse;
        // The settings are read from the source itself, so they hold without a voice to send them
        // to.
        EXPECT_EQ(w.source->volume(), 0.3f) << refuse;
        EXPECT_EQ(w.source->pitch(), 2) << refuse;
        EXPECT_TRUE(w.world->log().Lines().empty()) << refuse;
    }
}

TEST(AudioSource, AnInactiveObjectTakesItsVoiceWhenFirstActivated) {
    AudioSource* source = nullptr;
    TestWorld world([&](Scene& s) {
        auto& object = s.CreateGameObject("Later");
        // Deactivated before the component is added, so the source is never active while the scene
        // is created.
        object.SetActive(false);
        source = &object.AddComponent<AudioSource>();
        source->SetClip(Clip("Tap"));
    });
    EXPECT_EQ(world.audio().LiveVoiceCount(), 0u);
    // The clip was set while there was no voice, so activation has to send it along; the Play
    // below finds "Tap" on the device.
    source->gameObject().SetActive(true);
    EXPECT_EQ(world.audio().LiveVoiceCount(), 1u);
    source->Play();
    EXPECT_EQ(world.audio().played, (Lines{"Tap"}));
}
