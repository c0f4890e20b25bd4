/*
 * Exercises a setting toggle that keeps its state as the text "True" or "False" in the save store
 * and counts a missing key as on. The fixture builds a world with one object per authored switch
 * and routes the switches' events into a shared journal. Tests then call Switch and compare the
 * journal with the store. Creation is silent and the first frame reports the state, so tests about
 * switching clear the journal first.
 */
#include "game/services/SimpleSettingCheckBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/GameSettings.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestWorld.h"

using engine::Scene;
using game::SimpleSettingCheckBox;
using testing_support::Journal;
using testing_support::TestWorld;
using Entries = std::vector<std::string>;

namespace {

// Switches whose editor events write "<name> on" / "<name> off" to one journal.
struct Settings {
    // Declared before the world, so it is destroyed after it. The listeners reach it through the
    // fixture's address, so a Settings must stay where it was built.
    Journal journal;
    // Not owned: these point into the world's scene, in authored order.
    std::vector<SimpleSettingCheckBox*> switches;
    std::unique_ptr<TestWorld> world;

    struct Switch {
        std::string name, key;
    };
    using Switches = std::vector<Switch>;

    Settings(Switches authored, TestWorld::Process process = {}, bool runFirstFrame = true,
             bool saveSwitch = true) {
        world = std::make_unique<TestWorld>(
            [&](Scene& s) {
                // Runs before the boxes exist, so they are created under the chosen build setting.
                game::GameSettings::ConfigureBuild(saveSwitch);
                for (const Switch& a : authored) {
                    auto& box = s.CreateGameObject(a.name).AddComponent<SimpleSettingCheckBox>();
                    box.settingSaveKey = a.key;
                    // The listeners copy the name because they fire long after the constructor's
                    // parameter is gone.
                    const std::string n = a.name;
                    box.onActivated.AddListener([this, n] { journal.Add(n + " on"); });
                    box.onDeactivated.AddListener([this, n] { journal.Add(n + " off"); });
                    switches.push_back(&box);
                }
            },
            std::move(process), runFirstFrame);
    }
    // The fallback text tells a missing key apart from a stored value.
    std::string Stored(const std::string& key) { return world->store().GetString(key, "<absent>"); }
};

TestWorld::Process WithStored(const std::string& key, const std::string& value) {
    TestWorld::Process process;
    process.store->SetString(key, value);
    return process;
}

}  // namespace

TEST(SimpleSettingCheckBox, OnAFreshInstallEverySwitchReportsOnAtItsFirstFrameAndWritesNothing) {
    // The first frame is held back so that the silence after creation can be observed.
    Settings s(Settings::Switches{{"Music", "MusicActive"}, {"Sound", "SoundActive"}}, {}, false);
    EXPECT_TRUE(s.journal.entries.empty());  // creation reports nothing
    s.world->Frame();
    EXPECT_EQ(s.journal.entries, (Entries{"Music on", "Sound on"}));
    EXPECT_EQ(s.world->store().WriteCount(), 0);
    s.world->Seconds(1);
    EXPECT_EQ(s.journal.entries.size(), 2u);  // once, not every frame
}

TEST(SimpleSettingCheckBox, OnlyTheExactStoredTrueIsOnAndTheNextSwitchFlipsToTheOtherWord) {
    // The match is exact in case and spacing, so "true" and "False " read as off. Flipping an
    // unrecognised value therefore writes "True".
    const struct {
        const char* stored;
        bool on;
    } cases[] = {{"True", true},    {"False", false}, {"true", false}, {"TRUE", false},
                 {"False ", false}, {"", false},      {"1", false},    {"garbage", false}};
    for (const auto& c : cases) {
        Settings s(Settings::Switches{{"Music", "MusicActive"}},
                   WithStored("MusicActive", c.stored));
        EXPECT_EQ(s.journal.entries, (Entries{c.on ? "Music on" : "Music off"})) << c.stored;
        EXPECT_EQ(s.switches[0]->IsActive(), c.on) << c.stored;
        s.journal.Clear();
        s.switches[0]->Switch();
        EXPECT_EQ(s.Stored("MusicActive"), c.on ? "False" : "True") << c.stored;
        EXPECT_EQ(s.journal.entries, (Entries{c.on ? "Music off" : "Music on"})) << c.stored;
    }
}

TEST(SimpleSettingCheckBox, SwitchingTwiceGoesOffThenOnAndEachStateIsWrittenBeforeItIsReported) {
    Settings s(Settings::Switches{{"Music", "MusicActive"}});
    s.journal.Clear();
    // Added after the fixture's listeners, so these entries come second. They read the store
    // during the event, which shows that the write came first.
    s.switches[0]->onActivated.AddListener(
        [&] { s.journal.Add("stored " + s.Stored("MusicActive")); });
    s.switches[0]->onDeactivated.AddListener(
        [&] { s.journal.Add("stored " + s.Stored("MusicActive")); });
    s.switches[0]->Switch();
    s.switches[0]->Switch();
    EXPECT_EQ(s.journal.entries, (Entries{"Music off", "stored False", "Music on", "stored True"}));
}

TEST(SimpleSettingCheckBox, SwitchesSharingAKeyShowAndFlipOneState) {
    for (const std::string key : {"Shared", ""}) {
        Settings s(Settings::Switches{{"A", key}, {"B", key}});
        s.journal.Clear();
        s.switches[0]->Switch();
        // B follows the shared key without an event of its own, so its Switch goes from off to on.
        EXPECT_FALSE(s.switches[1]->IsActive()) << "'" << key << "'";
        s.switches[1]->Switch();
        EXPECT_EQ(s.Stored(key), "True") << "'" << key << "'";
        EXPECT_EQ(s.journal.entries, (Entries{"A off", "B on"})) << "'" << key << "'";
    }
}

TEST(SimpleSettingCheckBox, TheSaveSwitchDoesNotTouchSettings) {
    // With the save switch off, the stored "False" is still read and the flip still written.
    Settings s(Settings::Switches{{"Music", "MusicActive"}}, WithStored("MusicActive", "False"),
               true,
               /*saveSwitch=*/false);
    EXPECT_EQ(s.journal.entries, (Entries{"Music off"}));
    s.switches[0]->Switch();
    EXPECT_EQ(s.Stored("MusicActive"), "True");
}
