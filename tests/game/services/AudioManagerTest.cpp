/*
 * Checks the sound service against an audio backend that records instead of playing. SoundWorld
 * fills in the service's fields while the scene is built; the service then makes a player for each
 * sound, and Play looks sounds up by name. The record offers two views: the clip names in the
 * order they were started, and a voice for each player with its pitch, gain and state. Switching
 * sound off or on acts through mixer snapshots, so whether a voice plays and whether it is heard
 * are separate questions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "game/services/AudioManager.h"
#include "tests/support/TestWorld.h"

using engine::AudioClip;
using engine::RecordingAudio;
using engine::Scene;
using game::AudioManager;
using game::Sound;
using testing_support::TestWorld;
using Lines = std::vector<std::string>;

namespace {

// The name matters most here, because the list of played sounds holds clip names, not the names
// passed to Play.
std::shared_ptr<const AudioClip> Clip(const std::string& name) {
    return AudioClip::Create(name, 8000, std::vector<float>(400, 0.2f));
}

// A sound service as the scene authors it: one mixer group, a normal and a mute snapshot,
// and a list of sounds.
struct SoundWorld {
    // Points at a component inside world, so it is valid only as long as world lives.
    AudioManager* manager = nullptr;
    std::shared_ptr<engine::AudioMixer> mixer = engine::AudioMixer::Create("Mixer");
    std::unique_ptr<TestWorld> world;

    // Pass false for runFirstFrame to look at the service before its first frame starts the
    // ambient sound.
    explicit SoundWorld(std::vector<Sound> sounds, bool runFirstFrame = true) {
        world = std::make_unique<TestWorld>(
            [&](Scene& s) {
                // The component is added before its fields are set, so its players can be made
                // only after this function has filled them in.
                manager = &s.CreateGameObject("AudioManager").AddComponent<AudioManager>();
                manager->audioMixer = mixer->AddGroup("Sounds");
                manager->soundsNormalSnapshot = mixer->AddSnapshot("Normal");
                manager->soundsMuteSnapshot = mixer->AddSnapshot("Mute");
                // Gives the mute snapshot a group volume of 0; the normal one keeps the volume it
                // was created with.
                manager->soundsMuteSnapshot->SetVolume(*manager->audioMixer, 0);
                manager->sounds = std::move(sounds);
            },
            TestWorld::Process{}, runFirstFrame);
    }
    RecordingAudio& audio() { return world->audio(); }
    const RecordingAudio::VoiceRecord& VoiceOf(std::size_t sound) {
        // Voices are numbered from 1 in the order of the sounds, so sound 0 is voice 1. This holds
        // while the service's players are the first voices created, and the voice must exist, as
        // the result is dereferenced unchecked.
        return *audio().Find(static_cast<RecordingAudio::Voice>(sound + 1));
    }
};

std::vector<Sound> AmbientAndTap() {
    // The values are name, player, clip, volume, pitch and loop; the player stays empty because
    // the service fills it in.
    return {{"WorldSound", {}, Clip("wind"), 0.5f, 1, true},
            {"EquipmentTap", {}, Clip("knock"), 1, 1.2f, false}};
}

}  // namespace

TEST(AudioManager, CreationGivesEverySoundItsOwnSilentPlayerOnTheServiceObjectRoutedIntoTheGroup) {
    SoundWorld w(AmbientAndTap(), false);
    const auto players = w.manager->gameObject().GetComponents<engine::AudioSource>();
    // An ASSERT, because the loop below indexes both players.
    ASSERT_EQ(players.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const Sound& sound = w.manager->sounds[i];
        // Players stand in the order of the list, which the voice numbers rely on as well.
        EXPECT_EQ(sound.audioSource.get(), players[i]) << i;
        EXPECT_EQ(players[i]->clip(), sound.audioClip) << i;
        EXPECT_EQ(players[i]->volume(), sound.volume) << i;
        EXPECT_EQ(players[i]->pitch(), sound.pith) << i;
        EXPECT_EQ(players[i]->loop(), sound.loop) << i;
        EXPECT_FALSE(players[i]->playOnAwake) << i;
        EXPECT_EQ(players[i]->outputAudioMixerGroup(), w.manager->audioMixer) << i;
    }
    const auto& tap = w.VoiceOf(1);
    EXPECT_EQ(tap.clipName(), "knock");
    EXPECT_FLOAT_EQ(tap.pitch, 1.2f);
    EXPECT_FLOAT_EQ(w.VoiceOf(0).gain, 0.5f);
    EXPECT_TRUE(w.VoiceOf(0).loop);
    EXPECT_TRUE(w.audio().played.empty());  // nothing sounds before the first frame
}

TEST(AudioManager, TheFirstFrameStartsTheAmbientSoundLooping) {
    SoundWorld w(AmbientAndTap());
    // WorldSound appears under the name of its clip, wind.
    EXPECT_EQ(w.audio().played, (Lines{"wind"}));
    EXPECT_TRUE(w.VoiceOf(0).playing);
    EXPECT_TRUE(w.VoiceOf(0).loop);
}

TEST(AudioManager, PlayStartsTheNamedSoundAndRestartsOneAlreadyPlaying) {
    SoundWorld w(AmbientAndTap());
    w.manager->Play("EquipmentTap");
    w.manager->Play("EquipmentTap");
    w.manager->Play("WorldSound");  // a looping sound that plays starts over too
    EXPECT_EQ(w.audio().played, (Lines{"wind", "knock", "knock", "wind"}));
    EXPECT_EQ(w.VoiceOf(1).playCount, 2);
    // One start came from the first frame and one from the call above.
    EXPECT_EQ(w.VoiceOf(0).playCount, 2);
    EXPECT_TRUE(w.world->log().Lines().empty());
}

TEST(AudioManager, ASoundWithAVariationPlaysEachTimeAtAnotherPitchWithinIt) {
    int drawnAfterTaps = 0;
    {
        // A block of its own, so that this world is gone before the second one is built for
        // comparison.
        std::vector<Sound> sounds = AmbientAndTap();
        sounds[1].pitchVariation = 0.05f;
        SoundWorld w(std::move(sounds));
        std::vector<float> pitches;
        for (int i = 0; i < 40; ++i) {
            w.manager->Play("EquipmentTap");
            pitches.push_back(w.VoiceOf(1).pitch);
        }
        for (const float pitch : pitches) {
            // A variation of 0.05 around 1.2 allows 1.14 to 1.26; the small tolerance absorbs
            // float rounding.
            EXPECT_GE(pitch, 1.2f * 0.95f - 1e-6f);
            EXPECT_LE(pitch, 1.2f * 1.05f + 1e-6f);
        }
        const auto [low, high] = std::minmax_element(pitches.begin(), pitches.end());
        // The whole range is 0.12 wide, so forty draws must spread over more than half of it.
        EXPECT_GT(*high - *low, 1.2f * 0.05f) << "forty taps all at about one pitch";
        // Without a variation a sound keeps its pitch.
        w.manager->Play("WorldSound");
        EXPECT_FLOAT_EQ(w.VoiceOf(0).pitch, 1);
        drawnAfterTaps = w.world->app().random().Range(0, 1 << 30);
    }
    // The game's own seeded draws are where they would be without the taps.
    SoundWorld quiet(AmbientAndTap());
    // Both worlds start their random sequence alike, so equal next draws show that forty varied
    // pitches took nothing from it. The wide range makes a chance match very unlikely.
    EXPECT_EQ(drawnAfterTaps, quiet.world->app().random().Range(0, 1 << 30));
}

TEST(AudioManager, OfTwoSoundsWithOneNameOnlyTheFirstEverPlays) {
    SoundWorld w(
        {{"Tap", {}, Clip("first"), 1, 1, false}, {"Tap", {}, Clip("second"), 1, 1, false}});
    // The search stops at the first match, so a second sound of the same name is never reached.
    for (int i = 0; i < 3; ++i) w.manager->Play("Tap");
    EXPECT_EQ(w.audio().played, (Lines{"first", "first", "first"}));
}

TEST(AudioManager, AnUnknownNameLogsAWarningAndPlaysNothing) {
    SoundWorld w(AmbientAndTap());
    // The second name differs from a real one only in case, so the lookup is case-sensitive; an
    // empty name is treated like any other unknown one.
    for (const char* name : {"Explosion", "equipmenttap", ""}) {
        // Cleared for each name, so exactly one line can be expected each time.
        w.world->log().Clear();
        w.manager->Play(name);
        ASSERT_EQ(w.world->log().Lines().size(), 1u) << name;
        EXPECT_EQ(w.world->log().Lines()[0].level, engine::LogLevel::Warning);
        // The text is compared whole, so the wording here and in the service must change together.
        EXPECT_EQ(w.world->log().Lines()[0].text,
                  std::string("Sound: '") + name + "' not founded.");
    }
    EXPECT_EQ(w.audio().played, (Lines{"wind"}));
}

TEST(AudioManager, WithoutAWorldSoundTheFirstFrameOnlyWarns) {
    SoundWorld w({{"EquipmentTap", {}, Clip("knock"), 1, 1, false}});
    EXPECT_TRUE(w.audio().played.empty());
    // The first frame asks for WorldSound by name whether or not it is in the list, and its
    // absence is not fatal.
    EXPECT_TRUE(
        w.world->log().Contains(engine::LogLevel::Warning, "Sound: 'WorldSound' not founded."));
}

TEST(AudioManager, SwitchingSoundOffSilencesEverySoundAlsoThoseStartedLaterAndOnBringsThemBack) {
    SoundWorld w(AmbientAndTap());
    w.manager->SoundsSetActive(false);
    w.manager->Play("EquipmentTap");
    EXPECT_TRUE(w.VoiceOf(0).playing);  // the ambient loop goes on, unheard
    // The mute lies on the group, not on the voices, which is why a sound started after the switch
    // is silent too.
    EXPECT_FALSE(w.VoiceOf(0).audible());
    EXPECT_TRUE(w.VoiceOf(1).playing);
    EXPECT_FALSE(w.VoiceOf(1).audible());

    w.manager->SoundsSetActive(true);
    // Each sound returns to its own volume, 0.5 and 1, not to a common one.
    EXPECT_FLOAT_EQ(w.VoiceOf(0).gain, 0.5f);
    EXPECT_FLOAT_EQ(w.VoiceOf(1).gain, 1.0f);
    w.manager->SoundsSetActive(true);  // again: no change
    EXPECT_FLOAT_EQ(w.VoiceOf(0).gain, 0.5f);
    EXPECT_EQ(w.mixer->currentSnapshot(), w.manager->soundsNormalSnapshot.get());
}

TEST(AudioManager, TheSwitchIsNotStoredSoANewRunStartsWithSound) {
    SoundWorld w(AmbientAndTap());
    const int writesBefore = w.world->store().WriteCount();
    w.manager->SoundsSetActive(false);
    // An unchanged write count shows that the switch lives only in memory.
    EXPECT_EQ(w.world->store().WriteCount(), writesBefore);
}

TEST(AudioManager, ASoundWhosePlayerWasDestroyedIsSkippedWithAWarning) {
    SoundWorld w(AmbientAndTap());
    // Destroys only the player component; the sound stays in the list, so Play still finds the
    // name and must notice that its player is gone.
    w.world->app().Destroy(*w.manager->sounds[1].audioSource);
    w.manager->Play("EquipmentTap");
    EXPECT_EQ(w.audio().played, (Lines{"wind"}));
    EXPECT_TRUE(w.world->log().Contains(engine::LogLevel::Warning, "lost its audio player"));
}
