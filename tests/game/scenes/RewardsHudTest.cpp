// The random bonus's sounds and counter pulses, the welcome back and the tax's schedule, in
// the whole game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bonus/RandomBonus.h"
#include "game/bonus/RandomBonus_Visualize.h"
#include "game/core/ConvertBigIntToString.h"
#include "game/economy/FuelSystem.h"
#include "game/scenes/GameHud.h"
#include "game/scenes/TaxSchedule.h"
#include "game/scenes/WelcomeBackSheet.h"
#include "game/time/RepeatingEvent.h"
#include "game/ui/fuel/TaxDue.h"
#include "game/ui/kit/UiStyle.h"
#include "game/ui/welcome/WelcomeBack.h"
#include "game/ui/widgets/CounterPulse.h"
#include "game/ui/windows/ColorShineSingle.h"
#include "game/ui/windows/RewardToast.h"
#include "game/ui/windows/UIWindow.h"
#include "tests/game/scenes/PlayableSite.h"

using engine::BigInteger;
using game::ConvertBigIntToString;
using testing_support::PlayableSite;
using testing_support::TestWorld;
using Type = game::RandomBonusObject::RandomBonusObjectAddType;

namespace {

// Counts from the end of PlayableSite's constructor, which clears the list of played clips after
// its purchases. Earlier sounds are not in the number.
int Plays(PlayableSite& site, const std::string& clip) {
    const auto& played = site.world->audio().played;
    return static_cast<int>(std::count(played.begin(), played.end(), clip));
}

// The pulse sits on the counter's own object, so it is reached through the RectTransform found by
// the counter's name. The name must belong to an object that carries both components.
game::CounterPulse& PulseOf(PlayableSite& site, const std::string& counter) {
    return *site.Find<engine::RectTransform>(counter)->GetComponent<game::CounterPulse>();
}

// An object by name, shown or not.
engine::GameObject* Named(PlayableSite& site, const std::string& name) {
    // The first object with the name wins. A missing one is recorded as a failure but does not end
    // the test, so callers have to cope with null.
    for (const auto& object : site.world->scene().objects())
        if (object->name() == name) return object.get();
    ADD_FAILURE() << "no " << name;
    return nullptr;
}

// Takes the first Text on the object or below it, so a button's name is enough to read its label.
// Where there is none, the returned placeholder names the object, and the failed comparison then
// says which one was meant.
std::string TextOf(PlayableSite& site, const std::string& name) {
    engine::GameObject* object = Named(site, name);
    auto* text = object ? object->GetComponentInChildren<engine::Text>() : nullptr;
    return text ? text->text() : "(no text " + name + ")";
}

// An object under a hidden parent counts as not active. A misspelt name also gives false, but
// Named records a failure, so an EXPECT_FALSE cannot pass unnoticed because of it.
bool Active(PlayableSite& site, const std::string& name) {
    engine::GameObject* object = Named(site, name);
    return object && object->activeInHierarchy();
}

game::RewardToast& Toast(PlayableSite& site, const std::string& name) {
    return *site.Find<game::RewardToast>(name);
}

}  // namespace

// Runs the same course for coins and for gems: the launch gives one sound and one pulse, the catch
// gives another sound and a second pulse, and the counter of the other currency stays at none.
TEST(RewardsHud, ABonusLaunchSparklesAndPulsesTheCounterItPaysIntoAndACatchDoesAgain) {
    struct Case {
        bool gems;
        const char* counter;
    };
    for (const Case& c : {Case{false, game::scenes::kMoneyCounterName},
                          Case{true, game::scenes::kPremiumCounterName}}) {
        // A new site for each case, so the pulse and sound counts start from zero.
        PlayableSite site;
        auto* bonus = site.Find<game::RandomBonus>(game::scenes::kRandomBonusName);
        game::Currency* currency = c.gems ? site.Find<game::Currency>("Gems") : site.money;
        // The bonus list is replaced by a single entry, which leaves the draw one possible result:
        // 2 of the chosen currency, the amount the reward text is checked for below.
        bonus->bonusObjects = {{currency, 2, Type::AddValue}};
        game::CounterPulse& pulse = PulseOf(site, c.counter);
        game::CounterPulse& other = PulseOf(
            site, c.gems ? game::scenes::kMoneyCounterName : game::scenes::kPremiumCounterName);
        bonus->LaunchBonus();
        EXPECT_EQ(Plays(site, "Bonus"), 1) << c.counter;
        EXPECT_EQ(pulse.Pulses(), 1) << c.counter;
        // At 60 frames a second this is 6 frames, early enough to find the counter still enlarged.
        // The 30 frames after it must bring the scale back to exactly 1, not merely near it.
        site.Play(0.1);
        EXPECT_GT(pulse.gameObject().transform().localScale().x, 1.05f) << "it swells";
        site.Play(0.5);
        EXPECT_EQ(pulse.gameObject().transform().localScale().x, 1.0f) << "and settles";

        // Called directly instead of through a tap, so the check does not depend on where the
        // bonus is in its flight.
        site.Find<game::RandomBonus_Visualize>("Bonus")->PickUpBonus();
        EXPECT_EQ(Plays(site, "BonusCaught"), 1) << c.counter;
        EXPECT_EQ(pulse.Pulses(), 2) << c.counter;
        EXPECT_EQ(other.Pulses(), 0) << c.counter;
        // The reward stands under the counters, clear of the top bar, and goes.
        site.Play(0.5);
        game::RewardToast& toast = Toast(site, "BonusReward");
        ASSERT_TRUE(toast.IsShown());
        EXPECT_EQ(TextOf(site, "BonusRewardText"), c.gems ? "Bonus: +2 gems" : "Bonus: +2 coins");
        const engine::Rect bar =
            site.Find<engine::RectTransform>(game::scenes::kHudTopName)->ScreenRect();
        const engine::Rect shown =
            site.Find<engine::RectTransform>("BonusRewardPanel")->ScreenRect();
        // Screen y grows upwards, so `bar.y` is the bar's lower edge and the toast's upper edge
        // may not pass it. The half pixel allows for rounding.
        EXPECT_LE(shown.yMax(), bar.y + 0.5f) << "under the counters, not over them";
        site.Play(2);
        EXPECT_FALSE(toast.IsShown());
    }
}

namespace {

// A player with the first mine and its excavator who leaves with `fuel` in the tank and
// comes back `away` seconds later.
struct Return {
    // Plays two sessions on one stored state. The first buys the machines and stores its moment,
    // then its site is destroyed, the clock is moved on, and a second site is built from what was
    // kept. The listeners are attached after that build, which itself plays 0.7 seconds, so the
    // report has to come later than that to be heard.
    Return(const std::string& fuel, double away) {
        TestWorld::Process process;
        process.store->SetString(game::FuelSystem::kFuelKey, fuel);
        {
            PlayableSite first(60, process);
            first.Play(2);  // the clock has stored its moment
            // Puts the tank back to the wanted level after the first session has played, so the
            // absence starts from `fuel` and not from what the running machine left.
            first.world->store().SetString(game::FuelSystem::kFuelKey, fuel);
            // Taken before the block ends, because `first` and its world are destroyed there.
            shared = first.world->shared();
        }
        shared.clock->AdvanceSeconds(away);
        // No purchase this time: the machines have to come back from the store, as they would for
        // a returning player.
        site = std::make_unique<PlayableSite>(60, shared, false);
        fuelSystem = site->Find<game::FuelSystem>("FuelSystem");
        welcome = site->Find<game::WelcomeBack>(game::scenes::kOverlayName);
        // Every amount the money and the tank announce, and where the report fell among them.
        site->money->onCurencyChanged.Add(engine::Delegate<const BigInteger&>::FromCallable(
            [this](const BigInteger& amount) { amounts.push_back(amount); }));
        // This event carries no amount, so the level is read from the fuel system at the moment of
        // the announcement.
        fuelSystem->onDataChanged.Add(
            engine::Delegate<>::FromCallable([this] { fuels.push_back(fuelSystem->GetFuel()); }));
        fuelSystem->onTimeAwayBurnt.Add(engine::Delegate<const game::TimeAwayBurn&>::FromCallable(
            [this](const game::TimeAwayBurn& report) {
                // Counted before the early return below, so a report too short or too early to
                // compare still shows in `reports`.
                ++reports;
                if (report.seconds <= 0 || amounts.size() < 2 || fuels.size() < 2) return;
                // The last announced amount is the balance after the payment and the one before it
                // the balance before. With amounts ending in 10, 25 the money got 15. This relies
                // on money and tank being announced before the report is raised.
                moneyBefore = amounts[amounts.size() - 2];
                moneyAfter = amounts.back();
                fuelBefore = fuels[fuels.size() - 2];
                fuelAfter = fuels.back();
            }));
    }
    // Plays 150 frames, which must cover both the report and the opening of the window.
    void PlayThroughTheReport() { site->Play(2.5); }
    game::UIWindow& Window() {
        return *site->Find<game::UIWindow>(game::scenes::kWelcomeBackWindowName);
    }

    // `site` is declared after the lists its listeners write to, so it is destroyed before them.
    // The listeners hold `this`, so a Return has to stay where it was constructed.
    TestWorld::Process shared;
    std::vector<BigInteger> amounts, fuels;
    BigInteger moneyBefore, moneyAfter, fuelBefore, fuelAfter;
    int reports = 0;
    std::unique_ptr<PlayableSite> site;
    game::FuelSystem* fuelSystem = nullptr;
    game::WelcomeBack* welcome = nullptr;
};

}  // namespace

// The tank is large enough to last: 100000000 units over 28800 seconds allow about 3472 a second.
// The report's figures are then checked three ways, against the profit rate, against the announced
// balances and against the texts in the window.
TEST(WelcomeBack, EightHoursAwayShowOnceWhatTheTankBurntAndPaid) {
    Return back("100000000", 8 * 3600);
    back.PlayThroughTheReport();
    ASSERT_EQ(back.welcome->Shows(), 1);
    EXPECT_TRUE(back.Window().IsShowed());
    const game::TimeAwayBurn& shown = back.welcome->Shown();
    // Eight hours are 28800 seconds. The two seconds above that leave room for time played around
    // the absence.
    EXPECT_GE(shown.seconds, 8 * 3600);
    EXPECT_LE(shown.seconds, 8 * 3600 + 2);
    const BigInteger profit = back.fuelSystem->GetAllEquipmentsProfit();
    ASSERT_GT(profit, BigInteger(0));
    // A second away pays the profit of all machines once, so the sum is the rate times the seconds
    // reported, not times a flat 28800.
    EXPECT_EQ(shown.moneyPaid, profit * shown.seconds);
    EXPECT_EQ(back.reports, 1);
    EXPECT_EQ(shown.moneyPaid, back.moneyAfter - back.moneyBefore) << "what the money got";
    EXPECT_EQ(shown.fuelBurnt, back.fuelBefore - back.fuelAfter) << "and the tank lost";
    // The expected texts come from the game's own converter: what is checked is that the right
    // number reached each field, not how it is formatted.
    EXPECT_EQ(TextOf(*back.site, "WelcomeAwayValue"),
              ConvertBigIntToString::ConvertSecondsToDMHS(shown.seconds));
    EXPECT_EQ(TextOf(*back.site, "WelcomePaidValue"),
              ConvertBigIntToString::ToLongString(shown.moneyPaid));
    EXPECT_EQ(TextOf(*back.site, "WelcomeBurntValue"),
              ConvertBigIntToString::ToLongString(shown.fuelBurnt));
    EXPECT_FALSE(Active(*back.site, "WelcomeStill")) << "the tank lasted";
    EXPECT_FALSE(Active(*back.site, "WelcomeBiggerTank"));

    // Click only scripts a tap at the place where the button is now. The window must have settled
    // before it, and nothing happens until Play runs the frames.
    back.site->Click("WelcomeContinue");
    back.site->Play(1);
    EXPECT_FALSE(back.Window().IsShowed());
    // A short trip away from the app later on is no return to greet.
    back.site->world->Away(10);
    // The focus is lost and regained within the same process, with no new scene. The count must
    // stay at the 1 from the first greeting.
    back.site->world->app().SetFocus(false);
    back.site->world->app().SetFocus(true);
    back.site->Play(1);
    EXPECT_EQ(back.welcome->Shows(), 1);
    EXPECT_FALSE(back.Window().IsShowed());
}

TEST(WelcomeBack, ADryTankShowsHowLongTheMachinesStoodAndOpensTheFuelSheetAtTheBiggerTank) {
    Return back("600", 8 * 3600);
    back.PlayThroughTheReport();
    ASSERT_EQ(back.welcome->Shows(), 1);
    const game::TimeAwayBurn& shown = back.welcome->Shown();
    const BigInteger profit = back.fuelSystem->GetAllEquipmentsProfit();
    EXPECT_TRUE(shown.tankRanDry);
    EXPECT_EQ(shown.moneyPaid, back.moneyAfter - back.moneyBefore);
    // With a dry tank the burnt amount is capped by what was in it, not by the length of the
    // absence.
    EXPECT_EQ(shown.fuelBurnt, back.fuelBefore) << "all of it";
    EXPECT_EQ(back.fuelAfter, BigInteger(0));
    // The tank lasts its content divided by the burn of one second, in whole seconds. For 600
    // units at 10 a second that is 60 seconds of work and 28800 - 60 = 28740 standing still. Even
    // at 1 a second it would last 600 seconds, which keeps the result above the 7 hours asked for
    // below.
    EXPECT_EQ(shown.secondsStill, shown.seconds - (back.fuelBefore / profit).ToInt64());
    EXPECT_GT(shown.secondsStill, 7 * 3600);
    EXPECT_TRUE(Active(*back.site, "WelcomeStill"));
    EXPECT_EQ(TextOf(*back.site, "WelcomeStillValue"),
              ConvertBigIntToString::ConvertSecondsToDMHS(shown.secondsStill));

    // The longer play leaves time for the welcome window to close and the fuel sheet to open.
    back.site->Click("WelcomeBiggerTank");
    back.site->Play(1.5);
    EXPECT_FALSE(back.Window().IsShowed());
    EXPECT_TRUE(back.site->Find<game::UIWindow>(game::scenes::kFuelWindowName)->IsShowed());
    auto* glow = back.site->Find<game::ColorShineSingle>("FuelUpgradeGlow");
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->shineNow) << "the bigger tank is pointed out";
}

TEST(WelcomeBack, ItDoesNotGreetAShortAbsenceNorAFirstStart) {
    {
        Return shortTrip("100000000", 10);
        shortTrip.PlayThroughTheReport();
        // The report is raised for ten seconds too, so it is the greeting that passes over a short
        // absence, not the fuel system.
        EXPECT_EQ(shortTrip.reports, 1);
        EXPECT_EQ(shortTrip.welcome->Shows(), 0);
        EXPECT_FALSE(shortTrip.Window().IsShowed());
    }

    // A first start: nothing stored to measure from, whatever the clock says.
    TestWorld::Process fresh;
    // Only a tank level is stored. Unlike in Return, no earlier session has run on this store.
    fresh.store->SetString(game::FuelSystem::kFuelKey, "100000000");
    PlayableSite first(60, fresh);
    first.world->Away(8 * 3600);
    first.Play(3);
    EXPECT_EQ(first.Find<game::WelcomeBack>(game::scenes::kOverlayName)->Shows(), 0);
    EXPECT_FALSE(first.Find<game::UIWindow>(game::scenes::kWelcomeBackWindowName)->IsShowed());
}

namespace {

// A site with an exact balance and the tax's parts looked up. The default process has an empty
// tank, so machines earn nothing by themselves and the balance stays put between steps.
struct TaxSite {
    explicit TaxSite(const std::string& money = "12345") {
        // Adds the difference to the present balance, since the purchases have already changed it.
        // With 200 left, 12345 is reached by adding 12145.
        site.money->Add(BigInteger::Parse(money) - site.Money());
        schedule = site.Find<game::RepeatingEvent>(game::scenes::kTaxDueEvent);
        due = site.Find<game::TaxDue>("TaxDue");
        gems = site.Find<game::Currency>("Gems");
    }
    // The schedule's wait ends in `seconds`.
    void DueIn(int seconds) { schedule->timeLeft = seconds; }
    engine::Color ButtonColor() {
        return site.Find<engine::RectTransform>("TaxButton")->GetComponent<engine::Image>()->color;
    }
    // A button under a hidden parent counts as not offered, so the tests open the tax sheet before
    // they ask; otherwise a false could merely mean a closed sheet.
    bool PaymentsOffered() {
        return Active(site, "TaxPayButton") || Active(site, "TaxDonatePayButton");
    }
    PlayableSite site;
    game::RepeatingEvent* schedule = nullptr;
    game::TaxDue* due = nullptr;
    game::Currency* gems = nullptr;
};

}  // namespace

TEST(TaxDue, TheTaxFallsDueOnItsScheduleAndTheButtonTurnsRedWithTheAmount) {
    TaxSite t;
    // Read before the tax is due, to prove later that the colour did change and was not the
    // warning colour from the start.
    const engine::Color normal = t.ButtonColor();
    EXPECT_FALSE(t.due->IsDue());
    EXPECT_EQ(TextOf(t.site, "TaxButton"), "Tax");
    t.site.Click("TaxButton");
    t.site.Play(1);
    EXPECT_FALSE(t.PaymentsOffered()) << "nothing to pay before it is due";
    EXPECT_NE(TextOf(t.site, "TaxStatus").find("No tax is due now"), std::string::npos);

    // The wait is 3 seconds: at 1.5 the tax must not be due yet, at 3.5 it must be.
    t.DueIn(3);
    t.site.Play(1.5);
    EXPECT_FALSE(t.due->IsDue());
    t.site.Play(2);
    ASSERT_TRUE(t.due->IsDue());
    EXPECT_EQ(t.ButtonColor(), game::ui::Look().warning);
    EXPECT_NE(t.ButtonColor(), normal);
    // The division comes first and drops the remainder: 12345 / 100 is 123, times 10 is 1230,
    // where multiplying first would give 1234. The expected values must keep this order to match.
    const std::string price =
        ConvertBigIntToString::ToLongString(t.site.money->GetCurrency() / BigInteger(100) * 10);
    EXPECT_EQ(TextOf(t.site, "TaxButton"), "Tax " + price);
    EXPECT_TRUE(t.PaymentsOffered());
    EXPECT_NE(TextOf(t.site, "TaxStatus").find("The tax is due"), std::string::npos);
    // No frame is played before the label is read, so it has to be rewritten by the change of
    // money itself. 112345 now gives 1123 * 10 = 11230.
    t.site.money->Add(BigInteger(100000));
    EXPECT_EQ(TextOf(t.site, "TaxButton"),
              "Tax " + ConvertBigIntToString::ToLongString(t.site.money->GetCurrency() /
                                                           BigInteger(100) * 10))
        << "the amount follows the money";
}

// Pays once with each button. In both cases the schedule's event must end along with the debt, the
// offers go away and a toast names what was paid.
TEST(TaxDue, PayingInMoneyOrGemsSettlesItSaysSoAndPulsesTheCounterPaidFrom) {
    struct Case {
        const char* button;
        bool gems;
    };
    for (const Case& c : {Case{"TaxPayButton", false}, Case{"TaxDonatePayButton", true}}) {
        TaxSite t;
        t.DueIn(1);
        t.site.Play(1.5);
        ASSERT_TRUE(t.due->IsDue());
        // Both balances are noted before paying, so each case can also check that the currency not
        // used was left alone.
        const BigInteger money = t.site.Money(), gems = t.gems->GetCurrency();
        const BigInteger tax = money / BigInteger(100) * 10;
        t.site.Click("TaxButton");
        t.site.Play(1);
        t.site.Click(c.button);
        t.site.Play(0.5);
        EXPECT_FALSE(t.due->IsDue()) << c.button;
        EXPECT_FALSE(t.schedule->IsEvent()) << "settled until the next time";
        EXPECT_FALSE(t.PaymentsOffered());
        EXPECT_EQ(TextOf(t.site, "TaxButton"), "Tax");
        game::RewardToast& toast = Toast(t.site, "TaxToast");
        ASSERT_TRUE(toast.IsShown()) << c.button;
        const game::CounterPulse& money_ = PulseOf(t.site, game::scenes::kMoneyCounterName);
        const game::CounterPulse& gems_ = PulseOf(t.site, game::scenes::kPremiumCounterName);
        if (c.gems) {
            EXPECT_EQ(t.gems->GetCurrency(), gems - BigInteger(3));
            // The comparison allows for money coming in meanwhile; only a loss would mean the tax
            // was taken as well.
            EXPECT_GE(t.site.Money(), money) << "the money stays whole";
            EXPECT_EQ(TextOf(t.site, "TaxToastText"),
                      "Tax paid with 3 gems: your money stays whole");
            EXPECT_EQ(gems_.Pulses(), 1);
            EXPECT_TRUE(toast.gem->activeSelf());
        } else {
            EXPECT_EQ(t.gems->GetCurrency(), gems);
            EXPECT_EQ(TextOf(t.site, "TaxToastText"),
                      "Tax paid: -" + ConvertBigIntToString::ToLongString(tax) + " coins");
            EXPECT_EQ(money_.Pulses(), 1);
            EXPECT_TRUE(toast.coin->activeSelf());
        }
        // When the event's own time would have ended, nothing more is taken.
        const BigInteger after = t.site.Money();
        // Plays on after the payment to see that the settled tax is not collected a second time.
        t.site.Play(5);
        EXPECT_GE(t.site.Money(), after);
    }
}

TEST(TaxDue, NeverOffersToPayNothingAndTakesAnUnpaidTaxAtItsEnd) {
    {
        // 60 / 100 is 0 in whole numbers, so the tax is 0. The event still falls due, but there is
        // nothing to offer and the button keeps its plain label.
        TaxSite poor("60");
        poor.DueIn(1);
        poor.site.Play(1.5);
        ASSERT_TRUE(poor.due->IsDue());
        poor.site.Click("TaxButton");
        poor.site.Play(1);
        EXPECT_FALSE(poor.PaymentsOffered()) << "no Pay 0, and no gems for nothing";
        EXPECT_EQ(TextOf(poor.site, "TaxButton"), "Tax");
        EXPECT_NE(TextOf(poor.site, "TaxStatus").find("you owe nothing"), std::string::npos);
        const BigInteger gems = poor.gems->GetCurrency();
        // Hands the schedule all the time it has left, which ends the event at once instead of
        // playing it through frame by frame.
        poor.schedule->TimeCalculate(poor.schedule->timeLeft);
        poor.site.Play(0.5);
        EXPECT_EQ(poor.gems->GetCurrency(), gems);
        EXPECT_FALSE(Toast(poor.site, "TaxToast").IsShown()) << "nothing was taken";
    }
    TaxSite t;
    t.DueIn(1);
    t.site.Play(1.5);
    ASSERT_TRUE(t.due->IsDue());
    const BigInteger before = t.site.Money();
    t.schedule->TimeCalculate(t.schedule->timeLeft);  // its time runs out unpaid
    // No frame runs between the end of the event and this line, so the balance can be compared
    // exactly: 12345 - 1230 = 11115.
    EXPECT_EQ(t.site.Money(), before - before / BigInteger(100) * 10);
    // The toast's text is read only after some frames, unlike the balance, which had to change at
    // once.
    t.site.Play(0.5);
    EXPECT_NE(TextOf(t.site, "TaxToastText").find("Tax taken: -"), std::string::npos);
    EXPECT_FALSE(t.due->IsDue());
}
