/*
 * Checks what the fuel panel shows, what its buttons and calls do to the tank, the money and the
 * gems, and which tank signals it passes on. A test sets starting values on the fixture, builds
 * it, acts on the tank or the shop, and then reads labels, journal, store or vibrations. Starting
 * values have to be set before the build. The panel is redrawn by the tank's announcements, and
 * the drawn gauge then eases toward the new level over several frames, so tests of the picture let
 * time pass first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/ui/Overlay.h"
#include "game/core/ConvertBigIntToString.h"
#include "game/ui/kit/UiStyle.h"
#include "tests/game/ui/fuel/FuelTaxFixture.h"

using namespace fuel_ui_test;
using economy_test::Entries;

namespace {

constexpr std::int64_t kMediumTap = game::Haptic::kMediumMilliseconds;

// A tank of 2,000,000, empty at the start.
void BuildLargeTank(Panels& p) {
    p.site.startTankSize = 2'000'000;
    p.site.startFuel = 0;
    p.Build();
}

}  // namespace

// The time shown is fuel divided by profit, rounded down: 1000 / 7 is 142 seconds, or 2 m 22 s,
// and 999 / 1000 is 0. With no fuel or no profit the label stays empty. Amounts in thousands are
// cut, not rounded: 1,234,567 shows as 1,234K. The bar is fuel over 2,000,000.
TEST(FuelShop, TheLabelsAndTheBarShowTheTankAsTheFuelSystemAnnouncesIt) {
    Panels p;
    BuildLargeTank(p);
    const struct {
        const char* name;
        const char* fuel;
        const char* profit;
        const char* amounts;
        const char* workTime;
        float bar;
    } cases[] = {
        {"empty tank", "0", "10", "0 / 2,000K", "", 0},
        {"nothing bought", "500000", "0", "500,000 / 2,000K", "", 0.25f},
        {"142 whole seconds", "1000", "7", "1,000 / 2,000K", "(02 m 22 s )", 0.0005f},
        {"less than a second left", "999", "1000", "999 / 2,000K", "(00 s )", 0.0004995f},
        {"days of fuel", "1234567", "1", "1,234K / 2,000K", "(14 d 06 h 56 m 07 s )", 0.6172835f},
        {"full tank", "2000000", "3", "2,000K / 2,000K", "(7 d 17 h 11 m 06 s )", 1},
    };
    for (const auto& c : cases) {
        p.Show(BigInteger::Parse(c.fuel), BigInteger::Parse(c.profit));
        EXPECT_EQ(p.fuel->fuelAndTankSize.text(), c.amounts) << c.name;
        EXPECT_EQ(p.fuel->workTime.text(), c.workTime) << c.name;
        EXPECT_NEAR(p.BarAt(), c.bar, 1e-6f) << c.name;
        EXPECT_EQ(p.fuel->upgradePrice.text(), "500") << c.name;
        EXPECT_EQ(p.fuel->donateUpgradePrice.text(), "7") << c.name;
    }
}

TEST(FuelShop, ATankPastTheRangeOfDoublesStillShowsHowFullItIs) {
    Panels p;
    BuildLargeTank(p);
    // 1.3^3000 is about 10^342: neither the tank nor its fuel is a finite double.
    p.tank().level = 3000;
    // Read after the level is raised, since the size follows from it.
    const BigInteger size = p.tank().GetTankSize();
    // Guards the premise: with a finite size the cases below could pass through plain doubles,
    // whereas two infinite doubles divide to not-a-number.
    ASSERT_FALSE(std::isfinite(size.ToDouble()));
    const struct {
        const char* name;
        BigInteger fuel;
        float bar;
    } cases[] = {
        {"full", size, 1},
        {"half", size / 2, 0.5f},
        {"a tenth", size / 10, 0.1f},
    };
    for (const auto& c : cases) {
        p.Show(c.fuel, BigInteger(1));
        EXPECT_NEAR(p.BarAt(), c.bar, 1e-6f) << c.name;
    }
}

TEST(FuelShop, FuelThatOutlastsSixtyFourBitsOfSecondsShowsTheLongestTime) {
    Panels p;
    BuildLargeTank(p);
    // A profit of 1 makes the seconds equal the fuel, far above the 64-bit limit of about 9.2 *
    // 10^18, so the time has to stop at that limit instead of wrapping.
    p.Show(BigInteger::Parse("100000000000000000000000000000"), BigInteger(1));
    EXPECT_EQ(p.fuel->workTime.text(), game::ConvertBigIntToString::ConvertSecondsToDMHS(
                                           std::numeric_limits<std::int64_t>::max()));
}

// An upgrade costs 500 money or 7 gems: 600 leaves 100, while 499 and 6 fall just short and change
// nothing. One level takes the tank from 1,000 to 1,300. Filling is free even with donate set, so
// the 5 gems stay.
TEST(FuelShop, UpgradeAndFillPlayOneMediumTapWhetherOrNotTheTankChanges) {
    const struct {
        const char* name;
        const char* money;
        const char* gems;
        std::int32_t startFuel;
        bool fill;
        bool donate;
        std::int32_t level;
        const char* moneyLeft;
        const char* gemsLeft;
        const char* fuelAfter;
        const char* amounts;
    } cases[] = {
        {"upgrade for money", "600", "0", 0, false, false, 1, "100", "0", "0", "0 / 1,300"},
        {"upgrade without the money", "499", "100", 0, false, false, 0, "499", "100", "0",
         "0 / 1,000"},
        {"upgrade for gems", "0", "7", 0, false, true, 1, "0", "0", "0", "0 / 1,300"},
        {"upgrade without the gems", "100000", "6", 0, false, true, 0, "100000", "6", "0",
         "0 / 1,000"},
        {"fill an empty tank", "0", "0", 0, true, false, 0, "0", "0", "1000", "1,000 / 1,000"},
        {"fill a full tank, premium", "0", "5", 1000, true, true, 0, "0", "5", "1000",
         "1,000 / 1,000"},
    };
    for (const auto& c : cases) {
        Panels p;
        p.site.moneyStart = c.money;
        p.site.gemsStart = c.gems;
        p.site.startFuel = c.startFuel;
        p.Build();
        p.world().vibrator().Clear();
        if (c.fill) {
            p.fuel->shop.Fill(c.donate);
        } else {
            p.fuel->shop.Upgrade(c.donate);
        }
        // Comparing the whole list rules out a second tap. A refused upgrade taps too, so the
        // vibration answers the press and does not signal success.
        EXPECT_EQ(p.Taps(), Lengths{kMediumTap}) << c.name;
        EXPECT_EQ(p.tank().level, c.level) << c.name;
        EXPECT_EQ(p.site.Money().ToString(), c.moneyLeft) << c.name;
        EXPECT_EQ(p.site.Gems().ToString(), c.gemsLeft) << c.name;
        EXPECT_EQ(p.tank().GetFuel().ToString(), c.fuelAfter) << c.name;
        // The fuel system's announcement redraws the panel.
        EXPECT_EQ(p.fuel->fuelAndTankSize.text(), c.amounts) << c.name;
    }
}

TEST(FuelShop, AFillOnAFullTankFillsItAgainForFreeAndSaysTheTankIsFull) {
    Panels p;
    p.Build();  // a full tank of 1000
    p.journal.Clear();
    // Donate is set, yet the gems stay at their starting 100; the amount still reaches the store
    // although the tank was already full.
    p.fuel->shop.Fill(true);
    EXPECT_EQ(p.journal.entries, Entries{"full"});
    EXPECT_EQ(p.world().store().GetString("FUEL", "none"), "1000");
    EXPECT_EQ(p.site.Gems(), 100);
}

TEST(FuelShop, EachEnableDrawsTheLabelsAndThenAnnouncesTheFreeRefuel) {
    Panels p;
    p.site.startFuel = 300;
    p.Build();
    // The entry carries the amounts, so labels drawn too late would show up in it as old text.
    EXPECT_EQ(p.journal.entries, Entries{"refuel 300 / 1,000"}) << "enabled with its scene";

    engine::GameObject& panel = p.fuel->panel;
    panel.SetActive(false);
    p.Show(BigInteger(800), BigInteger(0));
    EXPECT_EQ(p.fuel->fuelAndTankSize.text(), "300 / 1,000") << "a hidden panel is not redrawn";
    p.journal.Clear();
    panel.SetActive(true);
    EXPECT_EQ(p.journal.entries, Entries{"refuel 800 / 1,000"});
    // Once shown again, the panel follows the tank's changes as before.
    p.Show(BigInteger(900), BigInteger(0));
    EXPECT_EQ(p.fuel->fuelAndTankSize.text(), "900 / 1,000");
}

TEST(FuelShop, ATankSignalReachesTheEditorEventsOnceHoweverOftenThePanelWasShown) {
    Panels p;
    p.Build();
    game::FuelShop& shop = p.fuel->shop;
    // Taken with the panel shown. The loop also ends with it shown, so an equal count means no
    // round added or lost a subscription.
    const std::size_t dataSubscribers = p.tank().onDataChanged.Count();
    for (int i = 0; i < 3; ++i) {
        shop.SetEnabled(false);
        shop.SetEnabled(true);
        p.fuel->panel.SetActive(false);
        p.fuel->panel.SetActive(true);
    }
    EXPECT_EQ(p.tank().onDataChanged.Count(), dataSubscribers);

    const struct {
        const char* name;
        bool shown;
        const char* fuel;
        // Any fuel left is passed on as full: 1 unit in a tank of 1000 is enough.
        Entries relayed;
    } cases[] = {
        {"shown, empty", true, "0", {"empty"}},
        {"shown, fuel left", true, "1", {"full"}},
        // A hidden panel still passes the tank's state on: an overlay warning may hang on it.
        {"hidden, empty", false, "0", {"empty"}},
        {"hidden, fuel left", false, "5", {"full"}},
    };
    for (const auto& c : cases) {
        shop.SetEnabled(c.shown);
        p.tank().fuel = BigInteger::Parse(c.fuel);
        // Cleared after SetEnabled, because enabling the panel announces a refuel of its own.
        p.journal.Clear();
        p.tank().SendTankStatusActions();
        Entries relayed;
        // A match by rfind at position 0 is a prefix test; it leaves out refuel entries so that
        // the relayed signals alone are compared.
        for (const std::string& e : p.journal.entries)
            if (e.rfind("refuel", 0) != 0) relayed.push_back(e);
        EXPECT_EQ(relayed, c.relayed) << c.name;
    }
}

TEST(FuelShop, ADestroyedPanelHearsNoMoreOfTheTank) {
    Panels p;
    p.Build();
    // The list may hold other subscribers, so the test looks for a drop of one instead of an empty
    // list.
    const std::size_t before = p.tank().onTankEmpty.Count();
    p.world().app().Destroy(p.fuel->panel);
    p.world().Frame();
    EXPECT_EQ(p.tank().onTankEmpty.Count(), before - 1);
    // Equal counts stand in for a second baseline: the filled list must have lost its entry as
    // well.
    EXPECT_EQ(p.tank().onTankFilled.Count(), p.tank().onTankEmpty.Count());
    p.journal.Clear();
    p.tank().SendTankStatusActions();
    p.tank().onDataChanged.Invoke();
    EXPECT_TRUE(p.journal.entries.empty());
}

TEST(FuelShop, TheFillTurnsRedWhenTheTankRunsDryAndBackWhenItIsFilled) {
    Panels p;
    p.Build();
    p.tank().fuel = BigInteger(0);
    // Writing the field does not stand in for the signal; the colour is checked after the tank has
    // reported itself empty.
    p.tank().SendTankStatusActions();
    EXPECT_EQ(p.fuel->barFill.color, game::ui::Look().warning);
    p.fuel->shop.Fill(false);
    EXPECT_EQ(p.fuel->barFill.color, game::ui::Look().buy);
}

// The gauge is a fill, not a knob: what is filled is the track from its left edge to the
// level, never more than the track, and it pours in over a few frames instead of jumping.
TEST(FuelPanel, TheGaugeFillsItsTrackFromTheLeftUpToTheLevelAndNeverPastIt) {
    Panels p;
    BuildLargeTank(p);
    p.world().Frames(4);
    const engine::Rect track = p.TrackOnScreen();
    ASSERT_GT(track.width, 500);
    // What the overlay draws of the fill: its colour inside the track's band, as a share of
    // the track's width; nothing of it may lie beside the track.
    const auto shown = [&] {
        const engine::OverlayBatch& batch = engine::Overlay::Of(p.world().app()).Build();
        // The limits start reversed and stay so if no vertex matches; the return below then gives
        // 0 instead of a huge negative width.
        float left = 1e9f, right = -1e9f;
        for (const auto& v : batch.vertices) {
            if (!(v.color == p.fuel->barFill.color)) continue;
            // Colour alone does not identify the fill, so anything of that colour above or below
            // the track is skipped. Half a unit of slack allows for rounding.
            if (v.y < track.yMin() - 0.5f || v.y > track.yMax() + 0.5f) continue;
            EXPECT_GE(v.x, track.xMin() - 0.5f);
            EXPECT_LE(v.x, track.xMax() + 0.5f);
            left = std::min(left, v.x), right = std::max(right, v.x);
        }
        return right > left ? (right - left) / track.width : 0.0f;
    };
    EXPECT_NEAR(shown(), 0, 1e-4f) << "an empty tank shows no fill";

    // 1,000,000 of 2,000,000 aims at 0.5. After one frame the fill must have started but be less
    // than halfway there; four seconds let it settle.
    p.Show(BigInteger(1'000'000), BigInteger(1));
    p.world().Frame();
    const float firstFrame = shown();
    EXPECT_GT(firstFrame, 0);
    EXPECT_LT(firstFrame, 0.25f) << "a level eases in, it does not jump";
    p.world().Seconds(4);
    EXPECT_NEAR(shown(), 0.5f, 2e-3f);
    const engine::Rect half = p.FillOnScreen();
    EXPECT_NEAR(half.xMax(), track.xMin() + track.width / 2, 1);

    p.Show(BigInteger(2'000'000), BigInteger(1));
    p.world().Seconds(4);
    const engine::Rect full = p.FillOnScreen();
    EXPECT_NEAR(full.xMin(), track.xMin(), 0.5f);
    EXPECT_NEAR(full.xMax(), track.xMax(), 0.5f) << "a full tank ends where the track ends";
    // More than full (an upgrade shrank the share's base, a rounding) still stops at the end.
    p.Show(BigInteger(3'000'000), BigInteger(1));
    // The raw share is 3,000,000 / 2,000,000 = 1.5. Waiting out the easing matters, as an
    // overshoot might not show in the first frames.
    p.world().Seconds(4);
    EXPECT_LE(p.FillOnScreen().xMax(), track.xMax() + 0.5f);
}

// Goes through touches on the button rectangles, where the earlier table calls the shop directly.
// From 100,000 money and 100 gems, the upgrades leave 99,500 and 93.
TEST(FuelPanel, TappingItsButtonsFillsAndUpgradesTheTank) {
    const struct {
        const char* name;
        // A function instead of a reference, because each case builds its own panel after the
        // table is written.
        engine::RectTransform& (*button)(game::FuelPanel&);
        const char* fuel;
        std::int32_t level;
        const char* money;
        const char* gems;
    } cases[] = {
        {"Fill", [](game::FuelPanel& f) -> engine::RectTransform& { return f.fillButton; }, "1000",
         0, "100000", "100"},
        {"money upgrade",
         [](game::FuelPanel& f) -> engine::RectTransform& { return f.upgradeButton; }, "0", 1,
         "99500", "100"},
        {"premium upgrade",
         [](game::FuelPanel& f) -> engine::RectTransform& { return f.donateUpgradeButton; }, "0", 1,
         "100000", "93"},
    };
    for (const auto& c : cases) {
        Panels p;
        p.site.startFuel = 0;
        p.Build();
        p.world().vibrator().Clear();
        p.Tap(c.button(*p.fuel));
        EXPECT_EQ(p.tank().GetFuel().ToString(), c.fuel) << c.name;
        EXPECT_EQ(p.tank().level, c.level) << c.name;
        EXPECT_EQ(p.site.Money().ToString(), c.money) << c.name;
        EXPECT_EQ(p.site.Gems().ToString(), c.gems) << c.name;
        EXPECT_EQ(p.Taps(), Lengths{kMediumTap}) << c.name;
    }
}

TEST(FuelPanel, ATapBesideTheButtonsChangesNothing) {
    Panels p;
    p.site.startFuel = 0;
    p.Build();
    const engine::Rect fill = p.fuel->fillButton.ScreenRect();
    // In line with the button's centre but 20 units past its edge, so a touch area reaching well
    // beyond the button would be caught.
    p.finger->Tap({fill.center().x, fill.yMax() + 20}, 0.05);
    p.world().Frames(8);
    EXPECT_EQ(p.tank().GetFuel(), 0);
    // Refused upgrades vibrate too, so an empty list also rules out a press that reached a button
    // and changed nothing.
    EXPECT_TRUE(p.Taps().empty());
}

TEST(FuelPanel, ItIsLaidOutForAThumbAtTheReferenceSize) {
    Panels p;
    p.Build();
    const engine::Rect panel = p.fuel->panel.GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_FLOAT_EQ(panel.width, 1000);
    // As high as what it holds.
    EXPECT_GT(panel.height, 3 * 120);
    // The height limit is the size a thumb needs here; testing the centre against the panel
    // catches a button of the right size that is laid out outside it.
    for (engine::RectTransform* button :
         {&p.fuel->fillButton, &p.fuel->upgradeButton, &p.fuel->donateUpgradeButton}) {
        const engine::Rect r = button->ScreenRect();
        EXPECT_GE(r.height, 120) << button->gameObject().name();
        EXPECT_TRUE(panel.Contains(r.center())) << button->gameObject().name();
    }
    // Looks at the texts found in the whole app, not just those on the panel.
    for (engine::Text* text : p.world().app().FindObjectsOfType<engine::Text>())
        EXPECT_GE(text->fontSize, 28) << text->gameObject().name();
}
