/*
 * Opens the settings sheet in a playable scene, clicks its two links and compares the addresses
 * recorded by the test world's link opener with the expected ones. Each table row gets its own
 * site, so the addresses recorded for one row are not mixed with those of another.
 */
#include "game/scenes/SettingsSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "game/core/GameSettings.h"
#include "game/scenes/GameHud.h"
#include "game/ui/windows/UIWindow.h"
#include "tests/game/scenes/PlayableSite.h"

using game::GameSettings;
using testing_support::PlayableSite;
using Lines = std::vector<std::string>;

// The two links of the settings sheet open, through the device's link opener, whatever
// addresses the game's settings hold: the published defaults, or a build's own.
TEST(SettingsSheet, ThePrivacyAndCreditsLinksOpenTheAddressesTheSettingsGive) {
    const struct {
        const char* name;
        bool configure;
        Lines opened;
    } cases[] = {
        {"the defaults",
         false,
         {GameSettings::kDefaultPrivacyUrl, GameSettings::kDefaultCreditsUrl}},
        {"a build's own", true, {"https://studio.test/p?lang=en", "https://studio.test/thanks"}},
    };
    for (const auto& c : cases) {
        PlayableSite site(60, testing_support::EmptyTank(), false, [&](engine::Scene&) {
            engine::Screen::SetSize(1080, 2340);
            // The row's expected list is also its input here, so what is configured and what must
            // open cannot drift apart.
            if (c.configure) GameSettings::ConfigureLinks({c.opened[0], c.opened[1]});
        });
        site.Click("SettingsButton");
        site.Play(1);
        ASSERT_TRUE(site.Find<game::UIWindow>(game::scenes::kSettingsWindowName)->IsShowed());
        // Showing the sheet must open nothing by itself. The comparison after the clicks covers
        // the whole list, so it also fixes the order and rules out a double opening.
        EXPECT_TRUE(site.world->linkOpener().opened.empty()) << c.name;
        site.Click("PrivacyLink");
        site.Play(0.3);
        site.Click("CreditsLink");
        site.Play(0.3);
        EXPECT_EQ(site.world->linkOpener().opened, c.opened) << c.name;
    }
}
