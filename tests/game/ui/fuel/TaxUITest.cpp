/*
 * Checks the tax panel's labels, its refresh and its payments on a site built by the Panels
 * fixture. A test sets the starting money and gems, builds, then changes the balance, lets world
 * time pass and reads the label text back. The label is redrawn on enabling and by a refresh about
 * once a second, so most tests turn on how much time passes between a change and a reading.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/game/ui/fuel/FuelTaxFixture.h"

using namespace fuel_ui_test;

namespace {

// 10 % of the whole hundreds of the money, and 5 gems.
void BuildWithMoney(Panels& p, const char* money, const char* gems = "100") {
    // The starting amounts are read while the site is built, so they must be set before Build.
    p.site.moneyStart = money;
    p.site.gemsStart = gems;
    p.Build();
}

}  // namespace

TEST(TaxUI, TheLabelsShowTheTaxFromTheMomentThePanelIsEnabled) {
    Panels p;
    BuildWithMoney(p, "12345");
    // 12345 holds 123 whole hundreds, and 10 for each makes 1,230; the remaining 45 is not taxed.
    EXPECT_EQ(p.taxPanel->moneyPay.text(), "1,230");
    EXPECT_EQ(p.taxPanel->donatePay.text(), "5");

    game::TaxUI& ui = p.taxPanel->ui;
    ui.SetEnabled(false);
    // Added while the component is off and with no frame run, so only enabling can redraw the
    // label: 1,012,345 has 10,123 whole hundreds, hence 101,230.
    p.site.money->Add(BigInteger(1'000'000));
    ui.SetEnabled(true);
    EXPECT_EQ(p.taxPanel->moneyPay.text(), "101,230") << "redrawn at once, not a second later";
}

TEST(TaxUI, AnOpenPanelFollowsTheMoneyWithinASecondAndAClosedOneDoesNot) {
    const struct {
        const char* name;
        bool open;
        // Closing by disabling the component leaves its routines to the component to stop;
        // deactivating the object ends them in the engine.
        bool closeObject;
        const char* afterHalfASecond;
        const char* afterASecond;
        const char* afterFiveSeconds;
    } cases[] = {
        {"open", true, false, "1,000", "100,000", "100,000"},
        {"component disabled", false, false, "1,000", "1,000", "1,000"},
        {"object hidden", false, true, "1,000", "1,000", "1,000"},
    };
    for (const auto& c : cases) {
        Panels p;
        BuildWithMoney(p, "10000");
        if (!c.open) {
            if (c.closeObject) {
                p.taxPanel->panel.SetActive(false);
            } else {
                p.taxPanel->ui.SetEnabled(false);
            }
        }
        // Half-way between two refreshes.
        p.world().Seconds(0.5);
        // The balance becomes 1,000,000, whose tax is 100,000. The label still shows the 1,000 of
        // the old 10,000 until the next refresh, half a second on.
        p.site.money->Add(BigInteger(990'000));
        EXPECT_EQ(p.taxPanel->moneyPay.text(), c.afterHalfASecond) << c.name;
        p.world().Seconds(0.5);
        EXPECT_EQ(p.taxPanel->moneyPay.text(), c.afterASecond) << c.name;
        p.world().Seconds(4);
        EXPECT_EQ(p.taxPanel->moneyPay.text(), c.afterFiveSeconds) << c.name;
    }
}

TEST(TaxUI, ReopeningThePanelKeepsOneRefreshGoing) {
    Panels p;
    BuildWithMoney(p, "10000");
    game::TaxUI& ui = p.taxPanel->ui;
    for (int i = 0; i < 3; ++i) {
        ui.SetEnabled(false);
        ui.SetEnabled(true);
    }
    p.world().Seconds(0.5);
    // Disabling must stop the refresh of the last open and of the earlier ones. One left running
    // would pick up the new balance within the 3 seconds below and show 100,000.
    ui.SetEnabled(false);
    p.site.money->Add(BigInteger(990'000));
    p.world().Seconds(3);
    EXPECT_EQ(p.taxPanel->moneyPay.text(), "1,000") << "no refresh left over from earlier opens";
}

TEST(TaxUI, PayTakesTheTaxFromTheChosenCurrencyAndTheLabelFollowsAtTheNextRefresh) {
    const struct {
        const char* name;
        bool donate;
        bool tap;
        const char* money;
        const char* gems;
        const char* label;
    } cases[] = {
        {"money", false, false, "11115", "100", "1,110"},
        {"premium", true, false, "12345", "95", "1,230"},
        {"tap on Pay", false, true, "11115", "100", "1,110"},
        {"tap on the premium Pay", true, true, "12345", "95", "1,230"},
    };
    for (const auto& c : cases) {
        Panels p;
        BuildWithMoney(p, "12345");
        if (c.tap) {
            p.Tap(c.donate ? p.taxPanel->donatePayButton : p.taxPanel->payButton);
        } else {
            p.taxPanel->ui.Pay(c.donate);
            // Checked for the direct call only, as no time passes there; a tap runs 8 frames
            // first.
            EXPECT_EQ(p.taxPanel->moneyPay.text(), "1,230") << c.name << ": not before the refresh";
        }
        // Paying in money leaves 12345 - 1230 = 11115, whose own tax is 1,110. Paying with gems
        // leaves the money, and so its label, unchanged.
        EXPECT_EQ(p.site.Money().ToString(), c.money) << c.name;
        EXPECT_EQ(p.site.Gems().ToString(), c.gems) << c.name;
        p.world().Seconds(1);
        EXPECT_EQ(p.taxPanel->moneyPay.text(), c.label) << c.name;
    }
}

TEST(TaxUI, WithoutTheGemsThePremiumPaymentIsRefusedAndNothingIsTaken) {
    Panels p;
    // One gem short of the price of 5.
    BuildWithMoney(p, "12345", "4");
    p.taxPanel->ui.Pay(true);
    EXPECT_EQ(p.site.Gems(), 4);
    EXPECT_EQ(p.site.Money(), 12345);
}

TEST(TaxPanel, ItIsLaidOutForAThumbAtTheReferenceSize) {
    Panels p;
    p.Build();
    const engine::Rect panel =
        p.taxPanel->panel.GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_FLOAT_EQ(panel.width, 1000);
    // As high as what it holds.
    EXPECT_GT(panel.height, 120);
    for (engine::RectTransform* button : {&p.taxPanel->payButton, &p.taxPanel->donatePayButton}) {
        const engine::Rect r = button->ScreenRect();
        EXPECT_GE(r.height, 120) << button->gameObject().name();
        EXPECT_TRUE(panel.Contains(r.min()) && panel.Contains(r.center()))
            << button->gameObject().name();
    }
}
