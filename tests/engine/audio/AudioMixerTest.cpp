/*
 * Checks how mixer snapshots change the loudness of audio sources routed to groups. A snapshot
 * stores a volume per group; TransitionTo hands these to the groups, and the sources routed there
 * send the product of their own volume and the group's to the audio device. The tests read that
 * gain from the recording device in the test world. Playback goes on throughout, as muting is a
 * gain of 0 and not a stop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/TestWorld.h"

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;
using engine::Scene;
using testing_support::TestWorld;

namespace {

// The members are initialised in the order written, so mixer must stay first because the others
// are made from it. Tests create a Mix before the world, so the sources go before the groups they
// are routed to.
struct Mix {
    std::shared_ptr<AudioMixer> mixer = AudioMixer::Create("Mixer");
    std::shared_ptr<engine::AudioMixerGroup> music = mixer->AddGroup("Music");
    std::shared_ptr<engine::AudioMixerGroup> effects = mixer->AddGroup("Effects");
    std::shared_ptr<engine::AudioMixerSnapshot> normal = mixer->AddSnapshot("Normal");
    std::shared_ptr<engine::AudioMixerSnapshot> mute = mixer->AddSnapshot("Mute");
    Mix() {
        mute->SetVolume(*music, 0);
        mute->SetVolume(*effects, 0);
        // Effects are deliberately not set in this snapshot, which lets tests check what a group
        // without a stored volume gets.
        normal->SetVolume(*music, 0.5f);
    }
};

// Called while a scene is being built, so clip, volume and group are set before the source reaches
// the device. The clip is named after the object, and Gain looks it up by that name.
AudioSource& AddSource(Scene& s, const char* name, float volume,
                       std::shared_ptr<engine::AudioMixerGroup> group) {
    auto& source = s.CreateGameObject(name).AddComponent<AudioSource>();
    source.SetClip(AudioClip::Create(name, 8000, std::vector<float>(80, 0.1f)));
    source.SetVolume(volume);
    source.SetOutputAudioMixerGroup(std::move(group));
    return source;
}

float Gain(TestWorld& world, const char* clip) {
    // Some voice must hold a clip of this name, because the lookup result is used directly.
    return world.audio().FindByClip(clip)->gain;
}

}  // namespace

TEST(AudioMixer, GroupsPlayAtFullVolumeUntilTheFirstSnapshot) {
    Mix mix;
    TestWorld world([&](Scene& s) { AddSource(s, "Song", 0.8f, mix.music); });
    EXPECT_EQ(mix.mixer->currentSnapshot(), nullptr);
    EXPECT_EQ(mix.music->volume(), 1);
    EXPECT_FLOAT_EQ(Gain(world, "Song"), 0.8f);
}

TEST(AudioMixer, ASnapshotMovesEveryRoutedSourceAtOnceAndBack) {
    Mix mix;
    AudioSource* song = nullptr;
    TestWorld world([&](Scene& s) {
        song = &AddSource(s, "Song", 0.8f, mix.music);
        AddSource(s, "Tap", 1.0f, mix.effects);
        AddSource(s, "Alone", 0.7f, nullptr);
    });
    song->Play();
    mix.mute->TransitionTo();
    EXPECT_EQ(mix.mixer->currentSnapshot(), mix.mute.get());
    EXPECT_EQ(Gain(world, "Song"), 0);
    EXPECT_EQ(Gain(world, "Tap"), 0);
    EXPECT_FLOAT_EQ(Gain(world, "Alone"), 0.7f);  // not routed: not the mixer's to silence
    EXPECT_TRUE(song->isPlaying());               // muted, not stopped

    mix.normal->TransitionTo();
    EXPECT_FLOAT_EQ(Gain(world, "Song"), 0.4f);  // its volume times the group's
    EXPECT_FLOAT_EQ(Gain(world, "Tap"), 1.0f);   // a group the snapshot leaves out: full
    EXPECT_FLOAT_EQ(song->EffectiveVolume(), 0.4f);
}

TEST(AudioMixer, SourcesRoutedOrChangedWhileMutedStaySilentUntilUnmuted) {
    Mix mix;
    mix.mute->TransitionTo();
    AudioSource* late = nullptr;
    // The source joins a group whose volume is already 0, so it has to pick up the current volume
    // when routed and not wait for the next transition.
    TestWorld world([&](Scene& s) { late = &AddSource(s, "Late", 1.0f, mix.effects); });
    late->Play();
    // The device gets 0.9 times 0. The 0.9 itself is kept in the source and is heard once the
    // group is back at full.
    late->SetVolume(0.9f);
    EXPECT_EQ(Gain(world, "Late"), 0);
    mix.normal->TransitionTo();
    EXPECT_FLOAT_EQ(Gain(world, "Late"), 0.9f);
}

TEST(AudioMixer, ARoutedSourceFollowsOnlyItsCurrentGroup) {
    Mix mix;
    AudioSource* source = nullptr;
    TestWorld world([&](Scene& s) { source = &AddSource(s, "Moving", 1.0f, mix.music); });
    // Routing to a new group must also sign the source off from the old one. Otherwise the next
    // transition would have music set it to half.
    source->SetOutputAudioMixerGroup(mix.effects);
    EXPECT_EQ(mix.music->RoutedCount(), 0u);
    mix.normal->TransitionTo();  // music at half, effects full
    EXPECT_FLOAT_EQ(Gain(world, "Moving"), 1.0f);
    world.app().Destroy(source->gameObject());
    EXPECT_EQ(mix.effects->RoutedCount(), 0u);  // a destroyed source leaves no pointer behind
    // Goes through the effects group once more after its source is gone, which would reach freed
    // memory if the group still listed it.
    mix.mute->TransitionTo();
}

TEST(AudioMixer, SnapshotVolumesAreClampedAndIgnoreGroupsOfOtherMixers) {
    Mix mix;
    auto other = AudioMixer::Create("Other");
    auto foreign = other->AddGroup("Music");
    mix.normal->SetVolume(*mix.effects, 3);
    // This group shares the name "Music" with one of the mixer's own, so groups have to be told
    // apart by identity. The 0.1 is not stored and the group reads as 1.
    mix.normal->SetVolume(*foreign, 0.1f);
    mix.mute->SetVolume(*mix.effects, -2);
    EXPECT_EQ(mix.normal->GetVolume(*mix.effects), 1);
    EXPECT_EQ(mix.normal->GetVolume(*foreign), 1);
    EXPECT_EQ(mix.mute->GetVolume(*mix.effects), 0);
    mix.normal->TransitionTo();
    EXPECT_EQ(foreign->volume(), 1);
}

TEST(AudioMixer, PartsAreFoundByNameAndKeepTheirMixerAlive) {
    std::shared_ptr<engine::AudioMixerSnapshot> mute;
    std::shared_ptr<engine::AudioMixerGroup> group;
    {
        auto mixer = AudioMixer::Create("Game");
        mixer->AddGroup("Sounds");
        mixer->AddSnapshot("Mute");
        group = mixer->FindGroup("Sounds");
        mute = mixer->FindSnapshot("Mute");
        // Names are matched by case, and an unknown one gives null.
        EXPECT_EQ(mixer->FindGroup("sounds"), nullptr);
        EXPECT_EQ(mixer->FindSnapshot("Loud"), nullptr);
    }
    // The local mixer pointer is gone here. The group and the snapshot must keep the mixer alive
    // themselves, since both the transition and audioMixer() still need it.
    ASSERT_TRUE(group && mute);
    mute->SetVolume(*group, 0);
    mute->TransitionTo();
    EXPECT_EQ(group->volume(), 0);
    EXPECT_EQ(group->audioMixer().name(), "Game");
}
