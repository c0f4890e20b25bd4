// A new player's first session and two returns, played through the real boot, its frame loop
// and a finger on a phone's screen: every tap lands where the element shows.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "apps/GameBoot.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/platform/services/TableLocalization.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/signal/Delegate.h"
#include "engine/storage/MemorySaveStore.h"
#include "engine/testing/FakeClock.h"
#include "engine/testing/RecordingAudio.h"
#include "engine/testing/RecordingLinkOpener.h"
#include "engine/testing/RecordingRenderBackend.h"
#include "engine/testing/RecordingServices.h"
#include "engine/testing/RecordingVibrator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bonus/RandomBonus.h"
#include "game/core/ConvertBigIntToString.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/Currency.h"
#include "game/economy/Equipment.h"
#include "game/economy/FuelSystem.h"
#include "game/economy/TimeAwayBurn.h"
#include "game/loading/LoadingScene.h"
#include "game/scenes/GameHud.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/HudEvents.h"
#include "game/scenes/SiteRecords.h"
#include "game/scenes/TaxSchedule.h"
#include "game/scenes/WelcomeBackSheet.h"
#include "game/time/OneTimeEvent.h"
#include "game/time/RepeatingEvent.h"
#include "game/ui/fuel/TaxDue.h"
#include "game/ui/welcome/WelcomeBack.h"
#include "game/ui/windows/RewardToast.h"
#include "game/ui/windows/UIWindow.h"

using engine::BigInteger;
using game::ConvertBigIntToString;

namespace {

// A power of two, so a double holds it exactly: 64 frames add up to one second with no rounding
// error, and the times the tests compare do not drift.
constexpr double kFrame = 1.0 / 64.0;

// The player's phone, kept between runs as a phone keeps its storage and its clock.
struct Phone {
    // Shared pointers, because each GameRun hands the same clock and store to its boot: what one
    // run saved, the next one finds, at the time the test moved the clock to.
    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
    std::shared_ptr<engine::MemorySaveStore> store = std::make_shared<engine::MemorySaveStore>();
};

// One run of the game from its loading scene, as a player starts it.
class GameRun {
public:
    // Boots the whole game on recorded services and starts it in the loading scene. The screen
    // gets its size before Start: 1170 by 2532 pixels at a ratio of 3, which is 390 by 844 points.
    explicit GameRun(Phone& device) : phone(device) {
        apps::BootSettings settings;
        settings.deviceClock = phone.clock;
        // The lambda owns its own copy of the pointer and returns that one store however often it
        // is asked, so a new boot reads the old save instead of an empty one.
        settings.makeStore = [store = phone.store](engine::Log&) { return store; };
        // A fixed seed keeps the runs repeatable. The test still reads from the event which
        // currency a random bonus paid, so it does not hang on this number.
        settings.randomSeed = 7;
        settings.echoLog = false;
        boot = std::make_unique<apps::GameBoot>(std::move(settings));
        engine::Screen::SetSize(1170, 2532);
        engine::Screen::SetPixelRatio(3);
        apps::GamePlatform platform;
        // Recorders stand in for the platform's services, so a run needs no real device, sound or
        // network.
        platform.services.analytics = std::make_shared<engine::RecordingAnalytics>();
        platform.services.appEvents = std::make_shared<engine::RecordingAppEvents>();
        platform.services.notifications = std::make_shared<engine::RecordingNotifications>();
        platform.services.linkOpener = std::make_shared<engine::RecordingLinkOpener>();
        platform.services.localization = std::make_shared<engine::TableLocalization>("");
        platform.services.vibrator = std::make_shared<engine::RecordingVibrator>();
        platform.services.openAudio = [](engine::Log&) {
            return std::make_shared<engine::RecordingAudio>();
        };
        platform.renderBackend = &backend;
        // A pointer with nothing scripted: no finger touches the screen until Tap puts its own
        // source in place.
        platform.pointer = std::make_shared<engine::ScriptedPointer>();
        platform.first = apps::FirstScene::Loading;
        boot->Start(std::move(platform));
    }

    engine::Application& app() { return boot->app(); }
    std::string SceneName() { return app().scenes().GetActiveScene()->name(); }
    const game::scenes::GameHandles& game() { return boot->scene().game; }

    // Rounds to the nearest whole frame: 0.5 seconds is 32 frames, and less than half a frame
    // plays none. The device clock moves before each step, so code that reads the clock and code
    // that adds up frame times see the same time pass.
    void Play(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame + 0.5); ++frame) {
            phone.clock->AdvanceSeconds(kFrame);
            app().Step(kFrame);
        }
    }
    // Frames until the game scene has taken the loading scene's place.
    bool PlayUntilTheGame(double most) {
        // Looks at the scene before each frame and stops as soon as the game is there; 3 seconds
        // allow at most 192 frames.
        for (double t = 0; t < most && SceneName() != game::scenes::kGameSceneName; t += kFrame)
            Play(kFrame);
        // Asked once more, so a change of scene in the very last frame still counts.
        return SceneName() == game::scenes::kGameSceneName;
    }

    template <class T>
    T& Find(const std::string& name) {
        // Both the type and the name must match, and the first match wins. One name can therefore
        // serve several components, as the random bonus does with its RandomBonus and its
        // RepeatingEvent.
        for (T* c : app().FindObjectsOfType<T>())
            if (c->gameObject().name() == name) return *c;
        ADD_FAILURE() << "no " << name;
        // A reference cannot be empty, so a missing object ends the test here by an exception
        // rather than letting the caller go on.
        throw std::runtime_error("no " + name);
    }
    bool Shown(const std::string& name) {
        // The first object of that name decides, and a hidden parent hides it too. An unknown name
        // is a failure, not just false, or an EXPECT_FALSE on a misspelled name would pass
        // unnoticed.
        for (const auto& object : app().scenes().GetActiveScene()->objects())
            if (object->name() == name) return object->activeInHierarchy();
        ADD_FAILURE() << "no " << name;
        return false;
    }
    std::string TextOf(const std::string& name) {
        auto* text = Find<engine::RectTransform>(name).gameObject().GetComponent<engine::Text>();
        // An element without a Text yields a message naming it, which then shows up in the failed
        // comparison instead of a null access.
        return text ? text->text() : "(no text on " + name + ")";
    }
    // A fresh finger taps the element where it shows now, then the game plays on a little.
    void Tap(const std::string& name, double thenPlay = 0.5) {
        EXPECT_TRUE(Shown(name)) << "a tap on " << name << ", which is not on the screen";
        // The rectangle is read at the moment of the tap, so an element that moves, such as the
        // flying bonus, is hit at the centre of its present place.
        const engine::Rect r = Find<engine::RectTransform>(name).ScreenRect();
        EXPECT_GT(r.width, 0) << name;
        auto finger = std::make_shared<engine::ScriptedPointer>();
        finger->Tap({r.x + r.width / 2, r.y + r.height / 2}, 0.05);
        // The finger only takes effect in the frames played next, so `thenPlay` must be long
        // enough for the game to see the tap and react; with 0 nothing would happen.
        engine::Input::Of(app()).SetPointerSource(finger);
        Play(thenPlay);
    }

private:
    // Only a reference: the phone must outlive its runs, which is why the tests declare it first.
    Phone& phone;
    // Declared before `boot`, because the platform holds a plain pointer to it: members are
    // destroyed in reverse order, so the game goes first.
    engine::RecordingRenderBackend backend;
    std::unique_ptr<apps::GameBoot> boot;
};

// Each change a counter announced, as (before, after).
struct Steps {
    // Starts from the present balance, so that the first change announced already has a true
    // "before". The callback keeps `this`, so the object must stay where it was built.
    explicit Steps(game::Currency& currency) : last(currency.GetCurrency()) {
        currency.onCurencyChanged.Add(
            engine::Delegate<const BigInteger&>::FromCallable([this](const BigInteger& now) {
                steps.emplace_back(last, now);
                last = now;
            }));
    }
    // Whether one change moved the counter by exactly `amount`.
    bool HasStep(const BigInteger& amount) const {
        // Compares signed differences, not balances, so income before or after does not disturb
        // the check: a change from 100 to 70 is the step -30.
        for (const auto& [before, after] : steps)
            if (after - before == amount) return true;
        return false;
    }
    BigInteger last;
    std::vector<std::pair<BigInteger, BigInteger>> steps;
};

}  // namespace

// The steps build on each other: the excavator bought in step 2 earns the profit from which the
// gift's worth in step 5 is worked out, and `moneySteps` runs through the whole session.
TEST(NewPlayerWalk, AFirstSessionOnAPhoneFromTheLoadingSceneToAPaidTax) {
    Phone phone;
    GameRun run(phone);

    // 1. The loading scene comes first, then the game takes its place.
    run.Play(kFrame);
    EXPECT_EQ(run.SceneName(), game::scenes::kLoadingSceneName);
    ASSERT_TRUE(run.PlayUntilTheGame(3));
    ASSERT_TRUE(run.game().built());
    run.Play(0.5);
    game::Currency& money = *run.game().money;
    game::Currency& gems = *run.game().premium;
    const auto& records = game::scenes::GameSiteRecords();
    // Half a second has been played, yet the balance must still be the starting one: nothing has
    // been bought that could earn.
    EXPECT_EQ(money.GetCurrency(), BigInteger::Parse(records.moneyStart));
    Steps moneySteps(money);

    // 2. The first purchase, in the shop: the free quarry, then its excavator.
    auto& quarry = run.Find<game::BuyableObject>("Mine1_Quarry");
    auto& excavator = run.Find<game::Equipment>("Mine1_Excavator");
    ASSERT_FALSE(quarry.IsPurchased());
    run.Tap("ShopButton", 1);
    ASSERT_TRUE(run.Find<game::UIWindow>(game::scenes::kShopWindowName).IsShowed());
    run.Tap("ShopQuarryBuyButton");
    ASSERT_TRUE(quarry.IsPurchased());
    // Read before the tap, while the excavator is at level 0: this is the price of the step from
    // level 0 to 1.
    const BigInteger price = excavator.GetPriceByLevel(0);
    run.Tap("ShopMine1_ExcavatorBuyButton");
    ASSERT_EQ(excavator.level, 1);
    EXPECT_TRUE(moneySteps.HasStep(-price)) << "the excavator's price, once";
    run.Tap("ShopButton", 1);
    EXPECT_FALSE(run.Find<game::UIWindow>(game::scenes::kShopWindowName).IsShowed());

    // 3. The tap bonus: its banner comes with the event and goes with it.
    auto& tapBonus = run.Find<game::RepeatingEvent>(game::scenes::kTapBonusEvent);
    EXPECT_FALSE(run.Shown(game::scenes::kTapBonusBannerName));
    tapBonus.TimeCalculate(tapBonus.timeLeft);  // the wait runs out
    ASSERT_TRUE(tapBonus.IsEvent());
    // The event has switched already, but the banner needs frames to follow it.
    run.Play(1.5);
    EXPECT_TRUE(run.Shown(game::scenes::kTapBonusBannerName));
    // The escape takes exactly four hex digits, so this is the multiplication sign followed by the
    // digit 5.
    EXPECT_EQ(run.TextOf("TapBonusTimes"), "\u00D75");
    tapBonus.TimeCalculate(tapBonus.timeLeft);  // the bonus ends
    ASSERT_FALSE(tapBonus.IsEvent());
    run.Play(1.5);
    EXPECT_FALSE(run.Shown(game::scenes::kTapBonusBannerName));

    // 4. A random bonus flies in; a tap catches it, and the reward says what it paid, then goes.
    auto& bonus = run.Find<game::RandomBonus>(game::scenes::kRandomBonusName);
    auto& flight = run.Find<game::RepeatingEvent>(game::scenes::kRandomBonusName);
    std::vector<std::pair<BigInteger, std::string>> paid;
    // Subscribed before the bonus flies, so its payment cannot be missed; the amount and currency
    // noted here are what the counters and the toast are checked against.
    bonus.onBonusPaid.Add(engine::Delegate<const BigInteger&, const std::string&>::FromCallable(
        [&paid](const BigInteger& amount, const std::string& currency) {
            paid.emplace_back(amount, currency);
        }));
    Steps gemSteps(gems);
    flight.TimeCalculate(flight.timeLeft);
    run.Play(1);
    ASSERT_TRUE(run.Shown("BonusButton")) << "the bonus flies";
    run.Tap("BonusButton");
    ASSERT_EQ(paid.size(), 1u) << "caught by the tap";
    // These names refer into `paid`, whose elements may move if another payment is added, so they
    // are used only before the game plays on.
    const auto& [amount, currency] = paid.front();
    ASSERT_GT(amount, BigInteger(0));
    const bool inMoney = currency == money.GetCurrencyName();
    // The announced currency chooses the counter, and that counter must have moved by exactly the
    // announced amount.
    EXPECT_TRUE((inMoney ? moneySteps : gemSteps).HasStep(amount)) << "paid into " << currency;
    auto& reward = run.Find<game::RewardToast>("BonusReward");
    ASSERT_TRUE(reward.IsShown());
    EXPECT_EQ(
        run.TextOf("BonusRewardText"),
        "Bonus: +" + ConvertBigIntToString::ToLongString(amount) + (inMoney ? " coins" : " gems"));
    run.Play(2.5);
    EXPECT_FALSE(reward.IsShown()) << "the reward goes after about two seconds";

    // 5. The daily gift, once ready, is collected with a tap: the authored first gift.
    auto& gift = run.Find<game::OneTimeEvent>(game::scenes::kDailyGiftEvent);
    gift.TimeCalculate(gift.timeLeft);
    run.Play(0.5);
    EXPECT_EQ(run.TextOf(std::string(game::scenes::kGiftButtonName) + "Text"), "Collect!");
    const BigInteger giftWorth = game::FuelSystem::Instance()->GetAllEquipmentsProfit() *
                                 BigInteger(records.dailyGifts.front().profitSeconds);
    // Worked out before the tap from the present profit. It must exceed the gift's `leastMoney`,
    // so that the amount expected below rests on the profit and not on that figure.
    ASSERT_GT(giftWorth, BigInteger::Parse(records.dailyGifts.front().leastMoney));
    run.Tap(game::scenes::kGiftButtonName);
    EXPECT_TRUE(moneySteps.HasStep(giftWorth));
    EXPECT_TRUE(run.Shown(game::scenes::kGiftPaidName));
    EXPECT_EQ(run.TextOf(std::string(game::scenes::kGiftPaidName) + "Amount"),
              "+" + ConvertBigIntToString::ToLongString(giftWorth));
    EXPECT_GE(gift.timeLeft, gift.minTimeWait) << "the next gift waits again";

    // 6. The tax falls due on its schedule; the sheet's pay button settles it.
    auto& schedule = run.Find<game::RepeatingEvent>(game::scenes::kTaxDueEvent);
    auto& due = run.Find<game::TaxDue>("TaxDue");
    EXPECT_FALSE(due.IsDue());
    // Set to one second rather than skipped with TimeCalculate: here the frame loop itself must
    // carry the schedule to its end, within the 1.5 seconds played next.
    schedule.timeLeft = 1;
    run.Play(1.5);
    ASSERT_TRUE(due.IsDue());
    run.Tap("TaxButton", 1);
    ASSERT_TRUE(run.Find<game::UIWindow>(game::scenes::kTaxWindowName).IsShowed());
    // Marks where the payment's changes begin; the excavator's price also lowered the money
    // earlier and must not be taken for the tax.
    const std::size_t before = moneySteps.steps.size();
    const BigInteger gemsBefore = gems.GetCurrency();
    run.Tap("TaxPayButton");
    EXPECT_FALSE(due.IsDue());
    EXPECT_EQ(gems.GetCurrency(), gemsBefore) << "paid in money, not in gems";
    BigInteger taken;
    for (std::size_t i = before; i < moneySteps.steps.size(); ++i) {
        const auto& [was, now] = moneySteps.steps[i];
        // The excavator keeps earning while the tap plays out, so rises are passed over and only a
        // drop counts as the tax.
        if (now < was) {
            EXPECT_EQ(taken, BigInteger(0)) << "taken once";
            taken = was - now;
            // Whole numbers, divided before multiplied, so the order matters: at a rate of 10, a
            // balance of 1234 gives 12 * 10 = 120, not 123.
            EXPECT_EQ(taken, was / BigInteger(100) * BigInteger(records.taxProcent));
        }
    }
    // Without a drop the loop checks nothing, so this makes sure that there was one.
    ASSERT_GT(taken, BigInteger(0));
    EXPECT_EQ(run.TextOf("TaxToastText"),
              "Tax paid: -" + ConvertBigIntToString::ToLongString(taken) + " coins");

    EXPECT_EQ(run.Find<game::WelcomeBack>(game::scenes::kOverlayName).Shows(), 0)
        << "no welcome back at a first start";
}

namespace {

// What the tank and the money announced around the offline clock's report.
struct ReturnWatch {
    explicit ReturnWatch(GameRun& run) : fuel(*run.game().fuel) {
        // Keeps the balance after every change, as the tank's callback does for the fuel, so the
        // last two entries give the size of the latest change.
        run.game().money->onCurencyChanged.Add(engine::Delegate<const BigInteger&>::FromCallable(
            [this](const BigInteger& now) { money.push_back(now); }));
        fuel.onDataChanged.Add(
            engine::Delegate<>::FromCallable([this] { tank.push_back(fuel.GetFuel()); }));
        fuel.onTimeAwayBurnt.Add(engine::Delegate<const game::TimeAwayBurn&>::FromCallable(
            [this](const game::TimeAwayBurn& r) {
                reports.push_back(r);
                // The report must come after the money and the tank announced their changes. With
                // money 100, 340 and tank 240, 0 it finds 240 paid and 240 burnt. Fewer than two
                // entries leave no "before", so the results stay as they are.
                if (r.seconds <= 0 || money.size() < 2 || tank.size() < 2) return;
                moneyPaid = money.back() - money[money.size() - 2];
                fuelBurnt = tank[tank.size() - 2] - tank.back();
                fuelLeft = tank.back();
            }));
    }
    game::FuelSystem& fuel;
    std::vector<BigInteger> money, tank;
    std::vector<game::TimeAwayBurn> reports;
    BigInteger moneyPaid, fuelBurnt, fuelLeft;
};

}  // namespace

TEST(NewPlayerWalk, EightHoursAwayAreWelcomedOnceWithWhatTheTankPaidAndTenSecondsAreNot) {
    Phone phone;
    BigInteger fuelAtQuit;
    {
        // The inner block ends this run before the clock jumps, as a player quits the game; only
        // the phone's clock and store live on.
        GameRun first(phone);
        ASSERT_TRUE(first.PlayUntilTheGame(3));
        first.Play(0.5);
        first.Tap("ShopButton", 1);
        first.Tap("ShopQuarryBuyButton");
        first.Tap("ShopMine1_ExcavatorBuyButton");
        ASSERT_EQ(first.Find<game::Equipment>("Mine1_Excavator").level, 1);
        first.Play(3);  // the clock has stored its moment
        // The most the time away can burn, compared below with what the next run reports.
        fuelAtQuit = first.game().fuel->GetFuel();
        ASSERT_GT(fuelAtQuit, BigInteger(0));
    }

    // No run is alive here, so no frames are played for these hours: the next start sees them only
    // as a jump of the clock.
    phone.clock->AdvanceSeconds(8 * 3600);
    {
        GameRun back(phone);
        ASSERT_TRUE(back.PlayUntilTheGame(3));
        // Subscribed once the game scene stands and before it plays on, so that the report and the
        // changes just before it are all caught.
        ReturnWatch watch(back);
        back.Play(3);
        auto& welcome = back.Find<game::WelcomeBack>(game::scenes::kOverlayName);
        ASSERT_EQ(welcome.Shows(), 1);
        ASSERT_EQ(watch.reports.size(), 1u);
        auto& window = back.Find<game::UIWindow>(game::scenes::kWelcomeBackWindowName);
        EXPECT_TRUE(window.IsShowed());
        EXPECT_EQ(back.TextOf(std::string(game::scenes::kWelcomeBackWindowName) + "Title"),
                  "While you were away");

        const game::TimeAwayBurn& shown = welcome.Shown();
        const game::TimeAwayBurn& report = watch.reports.front();
        EXPECT_GE(shown.seconds, 8 * 3600);
        // The time away may include a few seconds around the quit and the return, hence 28800 to
        // 28803 and not one exact value.
        EXPECT_LE(shown.seconds, 8 * 3600 + 3);
        EXPECT_EQ(shown.seconds, report.seconds);
        EXPECT_EQ(shown.moneyPaid, report.moneyPaid);
        EXPECT_EQ(shown.fuelBurnt, report.fuelBurnt);
        // What the fuel system really did: the small tank ran dry long before the return.
        EXPECT_EQ(shown.fuelBurnt, watch.fuelBurnt) << "what the tank lost";
        EXPECT_EQ(shown.moneyPaid, watch.moneyPaid) << "what the money got";
        // The tank left at the quit, less what this run burnt in its first second of play.
        const BigInteger profit = watch.fuel.GetAllEquipmentsProfit();
        // The profit divides the fuel below, so it must not be zero.
        ASSERT_GT(profit, BigInteger(0));
        EXPECT_LE(shown.fuelBurnt, fuelAtQuit);
        // Up to two seconds' worth of profit may have been burnt outside the time away, so the
        // report may fall short of the quit's tank by that much.
        EXPECT_GE(shown.fuelBurnt, fuelAtQuit - profit * BigInteger(2));
        EXPECT_EQ(shown.moneyPaid, shown.fuelBurnt) << "a unit of money for each unit of fuel";
        EXPECT_EQ(watch.fuelLeft, BigInteger(0));
        EXPECT_TRUE(shown.tankRanDry);
        // The tank's fuel divided by the profit per second is how long the site worked; the rest
        // it stood still. With 600 fuel, a profit of 5 and 28800 seconds away, that is 28800 - 120
        // = 28680.
        EXPECT_EQ(shown.secondsStill, shown.seconds - (shown.fuelBurnt / profit).ToInt64());
        EXPECT_GT(shown.secondsStill, 7 * 3600);
        EXPECT_EQ(back.TextOf("WelcomeAwayValue"),
                  ConvertBigIntToString::ConvertSecondsToDMHS(shown.seconds));
        EXPECT_EQ(back.TextOf("WelcomeBurntValue"),
                  ConvertBigIntToString::ToLongString(shown.fuelBurnt));
        EXPECT_EQ(back.TextOf("WelcomePaidValue"),
                  ConvertBigIntToString::ToLongString(shown.moneyPaid));
        EXPECT_TRUE(back.Shown("WelcomeStill"));

        back.Tap("WelcomeContinue", 1);
        EXPECT_FALSE(window.IsShowed());
        back.Play(3);
        // Three more seconds of play after closing it must not bring the welcome back.
        EXPECT_EQ(welcome.Shows(), 1) << "once per return";
    }

    // The second run has ended with its block. Ten seconds later the same save starts again, and
    // so short an absence must open no window.
    phone.clock->AdvanceSeconds(10);
    GameRun again(phone);
    ASSERT_TRUE(again.PlayUntilTheGame(3));
    again.Play(3);
    EXPECT_EQ(again.Find<game::WelcomeBack>(game::scenes::kOverlayName).Shows(), 0);
    EXPECT_FALSE(again.Find<game::UIWindow>(game::scenes::kWelcomeBackWindowName).IsShowed());
}
