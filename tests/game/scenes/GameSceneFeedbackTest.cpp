#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "engine/audio/backends/OpenAlAudio.h"
#include "game/scenes/GameScene.h"
#include "game/services/AudioManager.h"
#include "game/services/Haptic.h"
#include "tests/game/scenes/PlayableSite.h"
#include "tests/support/TestWorld.h"

using game::AudioManager;
using game::Haptic;
using testing_support::TestWorld;
using Lines = std::vector<std::string>;

// The game scene's haptics and sound, as the world's taps and panels will reach them.
TEST(GameSceneFeedback, TheSceneStartsTheAmbientLoopAndAnswersATapWithABuzzAndAKnock) {
    TestWorld world(game::scenes::BuildGameScene);
    EXPECT_EQ(world.audio().played, (Lines{"WorldSound"}));
    const auto* ambient = world.audio().FindByClip("WorldSound");
    // Stops the test here, since the lines below dereference the pointer.
    ASSERT_NE(ambient, nullptr);
    EXPECT_TRUE(ambient->loop);
    EXPECT_TRUE(ambient->audible());

    ASSERT_NE(Haptic::GetSingleton(), nullptr);
    Haptic::GetSingleton()->SingleLightTaptic();
    AudioManager::Instance()->Play(AudioManager::kEquipmentTap);
    EXPECT_EQ(world.vibrator().Lengths(), (std::vector<std::int64_t>{3}));
    // The list keeps playing order, and the loop started by the scene stays at its head.
    EXPECT_EQ(world.audio().played, (Lines{"WorldSound", "EquipmentTap"}));
    // The taps are louder than the ground they play over.
    EXPECT_GT(world.audio().FindByClip("EquipmentTap")->gain, ambient->gain);
    EXPECT_TRUE(world.log().Lines().empty());
}

TEST(GameSceneFeedback, TheSoundSwitchMutesEverySoundOfTheScene) {
    TestWorld world(game::scenes::BuildGameScene);
    AudioManager::Instance()->SoundsSetActive(false);
    // A sound played while muted still gets a voice: the end of the test finds this one audible
    // once the switch is back on.
    AudioManager::Instance()->Play(AudioManager::kEquipmentTap);
    for (const auto& [voice, record] : world.audio().Voices())
        EXPECT_FALSE(record.audible()) << record.clipName();
    AudioManager::Instance()->SoundsSetActive(true);
    EXPECT_TRUE(world.audio().FindByClip("WorldSound")->audible());
    EXPECT_TRUE(world.audio().FindByClip("EquipmentTap")->audible());
}

TEST(GameSceneFeedback, ARefusalBuzzesThreeTimesInQuickSuccession) {
    TestWorld world(game::scenes::BuildGameScene);
    Haptic::GetSingleton()->RepeatMediumTaptic(3);
    // The pulses are spread over world time, so all three are recorded only after it has moved on.
    world.Seconds(0.5);
    EXPECT_EQ(world.vibrator().Lengths(), (std::vector<std::int64_t>{6, 6, 6}));
}

TEST(GameSceneFeedback, WithNoSoundDeviceTheGameRunsSilentAndSaysSoOnce) {
    setenv("ALSOFT_DRIVERS", "null", 1);  // as every OpenAL test here: see OpenAlAudioTest
    TestWorld::Process process;
    process.audio = nullptr;
    TestWorld world(
        [](engine::Scene& scene) {
            // What the desktop program does before it loads the game: no device, no backend.
            auto& app = scene.application();
            if (auto audio = engine::OpenAlAudio::Open(app.log(), "a device that is not there"))
                app.Provide<engine::AudioBackend>(audio);
            game::scenes::BuildGameScene(scene);
        },
        process);
    // Five plays and two seconds of frames give a repeated complaint plenty of chances to show up;
    // the log must still hold exactly one line.
    for (int i = 0; i < 5; ++i) AudioManager::Instance()->Play(AudioManager::kEquipmentTap);
    world.Seconds(2);
    ASSERT_EQ(world.log().Lines().size(), 1u);
    EXPECT_EQ(world.log().Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(world.log().Lines()[0].text.find("the game runs silent"), std::string::npos);
}

// Rapid taps must not drone: each tap on a machine reaches the device's voice at a pitch of
// its own, a few percent about the authored one.
TEST(GameSceneFeedback, EachTapOnAMachineSoundsAtAPitchOfItsOwn) {
    testing_support::PlayableSite site;
    std::vector<float> pitches;
    for (int i = 0; i < 6; ++i) {
        site.script->Tap(site.ScreenPointOf("Mine1_Excavator"), 0.05);
        site.Play(0.3);
        const auto* voice = site.world->audio().FindByClip("EquipmentTap");
        ASSERT_NE(voice, nullptr);
        ASSERT_EQ(voice->playCount, i + 1) << "tap " << i << " did not sound";
        pitches.push_back(voice->pitch);
    }
    for (std::size_t i = 0; i < pitches.size(); ++i) {
        EXPECT_NEAR(pitches[i], 1, 0.06f + 1e-5f) << "tap " << i;
        if (i > 0) {
            EXPECT_NE(pitches[i], pitches[i - 1]) << "taps " << i - 1 << " and " << i;
        }
    }
}
