#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/DeferredAudio.h"
#include "engine/testing/RecordingAudio.h"

using engine::AudioClip;
using engine::DeferredAudio;
using engine::RecordingAudio;

namespace {

std::shared_ptr<const AudioClip> Clip(const char* name) {
    return AudioClip::Create(name, 8000, std::vector<float>(800, 0.25f));
}

}  // namespace

// What the scene set up before the player's first gesture is what the device gets: the loop
// that started with the scene is heard from the gesture on; a one-shot from before is not
// played late, and a destroyed voice never reaches the device.
TEST(DeferredAudio, HandsEveryLiveVoiceOverWithItsSettingsAndStartsOnlyTheLoops) {
    DeferredAudio audio;
    const auto ambient = audio.CreateVoice();
    audio.SetClip(ambient, Clip("Ambient"));
    audio.SetGain(ambient, 0.4f);
    audio.SetPitch(ambient, 1.5f);
    audio.SetLooping(ambient, true);
    audio.Play(ambient);
    const auto tap = audio.CreateVoice();
    audio.SetClip(tap, Clip("Tap"));
    audio.Play(tap);
    const auto stopped = audio.CreateVoice();
    audio.SetClip(stopped, Clip("Stopped"));
    audio.SetLooping(stopped, true);
    audio.Play(stopped);
    audio.Stop(stopped);
    const auto gone = audio.CreateVoice();
    audio.SetClip(gone, Clip("Gone"));
    audio.DestroyVoice(gone);

    EXPECT_TRUE(audio.IsPlaying(ambient)) << "a loop plays on, unheard";
    EXPECT_FALSE(audio.IsPlaying(tap)) << "a one-shot has ended unheard";
    EXPECT_FALSE(audio.IsPlaying(stopped));

    auto device = std::make_shared<RecordingAudio>();
    audio.Attach(device);
    EXPECT_TRUE(audio.attached());
    EXPECT_EQ(device->LiveVoiceCount(), 3u);
    EXPECT_EQ(device->played, (std::vector<std::string>{"Ambient"}));
    const RecordingAudio::VoiceRecord* loop = device->FindByClip("Ambient");
    ASSERT_NE(loop, nullptr);
    EXPECT_FLOAT_EQ(loop->gain, 0.4f);
    EXPECT_FLOAT_EQ(loop->pitch, 1.5f);
    EXPECT_TRUE(loop->loop);
    EXPECT_EQ(device->FindByClip("Gone"), nullptr);

    // From now on the calls go through, to the voices the device made.
    audio.Play(tap);
    EXPECT_EQ(device->played, (std::vector<std::string>{"Ambient", "Tap"}));
    EXPECT_TRUE(audio.IsPlaying(tap));
    audio.SetGain(ambient, 0);
    EXPECT_FLOAT_EQ(device->FindByClip("Ambient")->gain, 0);
    audio.DestroyVoice(ambient);
    EXPECT_EQ(device->LiveVoiceCount(), 2u);
    const auto later = audio.CreateVoice();
    audio.SetClip(later, Clip("Later"));
    audio.Play(later);
    EXPECT_TRUE(device->FindByClip("Later")->playing);
}

TEST(DeferredAudio, TakesOneDeviceOnceAndPassesItsLimitsOn) {
    DeferredAudio audio;
    audio.Attach(nullptr);
    EXPECT_FALSE(audio.attached());
    EXPECT_FALSE(audio.IsPlaying(audio.CreateVoice() + 100)) << "an unknown voice";

    auto full = std::make_shared<RecordingAudio>();
    full->refuseVoices = true;
    audio.Attach(full);
    EXPECT_EQ(audio.CreateVoice(), 0u) << "a device out of voices gives voice 0";

    auto second = std::make_shared<RecordingAudio>();
    audio.Attach(second);
    audio.CreateVoice();
    EXPECT_EQ(second->LiveVoiceCount(), 0u) << "a second device was taken";
}
