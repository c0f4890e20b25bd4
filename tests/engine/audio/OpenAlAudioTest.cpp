#include <gtest/gtest.h>

#include <stdlib.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/backends/OpenAlAudio.h"
#include "engine/platform/Log.h"
#include "tests/support/TestWorld.h"

using engine::AudioClip;
using engine::OpenAlAudio;

namespace {

// There is no sound hardware where the tests run: OpenAL Soft's null driver plays into
// nothing, in real time, which is all these tests need. It must be chosen before OpenAL's
// first call in the process, so every test here asks for it first.
void UseTheNullDriver() {
    setenv("ALSOFT_DRIVERS", "null", 1);
}

std::shared_ptr<const AudioClip> Second(const char* name) {
    return AudioClip::Create(name, 22050, std::vector<float>(22050, 0.25f));
}

}  // namespace

TEST(OpenAlAudio, PlaysRestartsAndStopsVoicesOnTheDevice) {
    UseTheNullDriver();
    engine::Log log;
    auto audio = OpenAlAudio::Open(log);
    ASSERT_TRUE(audio) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_FALSE(audio->DeviceName().empty());

    const auto clip = Second("Tone");
    const auto a = audio->CreateVoice();
    const auto b = audio->CreateVoice();
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, a);
    audio->SetClip(a, clip);
    audio->SetClip(b, clip);
    EXPECT_EQ(audio->UploadedClipCount(), 1u);  // one buffer for both voices
    audio->SetGain(a, 0.5f);
    audio->SetPitch(a, 1.5f);
    audio->SetLooping(a, true);

    EXPECT_FALSE(audio->IsPlaying(a));
    audio->Play(a);
    EXPECT_TRUE(audio->IsPlaying(a));
    audio->Play(a);
    EXPECT_TRUE(audio->IsPlaying(a));
    EXPECT_FALSE(audio->IsPlaying(b));
    audio->Stop(a);
    EXPECT_FALSE(audio->IsPlaying(a));

    audio->Play(b);
    audio->SetClip(b, nullptr);  // taking the clip away stops the voice
    EXPECT_FALSE(audio->IsPlaying(b));
    audio->DestroyVoice(a);
    audio->Play(a);  // a voice given back is ignored, not an error
    EXPECT_FALSE(audio->IsPlaying(a));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(OpenAlAudio, ADeviceThatCannotBeOpenedGivesNoBackendAndOneWarning) {
    UseTheNullDriver();
    engine::Log log;
    EXPECT_EQ(OpenAlAudio::Open(log, "no such sound device"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find("the game runs silent"), std::string::npos);
}

TEST(OpenAlAudio, ASourceInTheGamePlaysThroughIt) {
    UseTheNullDriver();
    engine::AudioSource* source = nullptr;
    testing_support::TestWorld::Process process;
    process.audio = nullptr;
    testing_support::TestWorld world(
        [&](engine::Scene& s) {
            source = &s.CreateGameObject("Ambient").AddComponent<engine::AudioSource>();
        },
        process, false);
    auto audio = OpenAlAudio::Open(world.log());
    ASSERT_TRUE(audio);
    world.app().Provide<engine::AudioBackend>(audio);
    // The source was made before the device was there; a new one takes a voice from it.
    auto& late = source->gameObject().AddComponent<engine::AudioSource>();
    late.SetClip(Second("Wind"));
    late.SetLoop(true);
    late.Play();
    EXPECT_TRUE(late.isPlaying());
    EXPECT_FALSE(source->isPlaying());
    world.Frame();
    world.app().Destroy(late);
    EXPECT_TRUE(world.log().Lines().empty());
}
