/*
 * Checks the parts of the game HUD that react to events: the tap bonus banner, the daily gift
 * button, the shop light, the shining buttons of the sheets, the tap feedback and the next goal
 * chip. Each test builds a PlayableSite from a prepared save, changes an event's time or the money
 * directly, and lets the site play for a moment so the HUD can follow. It then reads what is on
 * screen through the lookup helpers. Expected texts and amounts mostly come from the game's own
 * objects and records, so new balancing values seldom need changes here.
 */
#include "game/scenes/HudEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ConvertBigIntToString.h"
#include "game/economy/DailyGift.h"
#include "game/economy/Equipment.h"
#include "game/economy/FuelSystem.h"
#include "game/scenes/GameHud.h"
#include "game/scenes/ShopSheet.h"
#include "game/scenes/SiteRecords.h"
#include "game/services/AudioManager.h"
#include "game/services/Haptic.h"
#include "game/time/OneTimeEvent.h"
#include "game/time/RepeatingEvent.h"
#include "game/ui/ShopPages.h"
#include "game/ui/hud/ShopLight.h"
#include "game/ui/kit/UiStyle.h"
#include "game/ui/widgets/ProgressRing.h"
#include "game/ui/widgets/TimeTextDraw.h"
#include "game/ui/windows/ColorShine.h"
#include "game/ui/windows/ColorShineSingle.h"
#include "game/ui/windows/UIWindow.h"
#include "game/world/SimpleFingerTutorial.h"
#include "tests/game/scenes/PlayableSite.h"

namespace {

using game::scenes::kGiftButtonName;
using game::scenes::kNextGoalName;
using game::scenes::kTapBonusBannerName;
using testing_support::PlayableSite;
using TestWorldProcess = testing_support::TestWorld::Process;

// A returning player: the tutorial is over, the first mine and machine are bought (PlayableSite),
// the tank is empty so money moves only when a test moves it.
TestWorldProcess PastTheTutorial() {
    TestWorldProcess process = testing_support::EmptyTank();
    // Written into the store before the site is built, so the scene already finds it when it
    // starts.
    process.store->SetString(game::SimpleFingerTutorial::kSaveKey, "TRUE");
    return process;
}

// Asks for activeInHierarchy, so an object under a hidden parent counts as hidden. A name that
// does not exist adds a failure of its own; otherwise a misspelled name would satisfy every check
// that something is hidden.
bool IsShown(PlayableSite& site, const std::string& name) {
    for (const auto& object : site.world->scene().objects())
        if (object->name() == name) return object->activeInHierarchy();
    ADD_FAILURE() << "no " << name;
    return false;
}

// Needs an object of that name which itself carries the Text; labels inside buttons therefore have
// names of their own, such as the button's name plus "Text".
engine::Text& TextOf(PlayableSite& site, const std::string& name) {
    return *site.Find<engine::RectTransform>(name)->gameObject().GetComponent<engine::Text>();
}

engine::Rect RectOf(PlayableSite& site, const std::string& name) {
    return site.Find<engine::RectTransform>(name)->ScreenRect();
}

// More than a rounding's worth in common.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // Rectangles must share more than half a unit on both axes. If one ends at x = 100 and the
    // next begins at 99.7, then 99.7 + 0.5 is not below 100, and they count as apart.
    constexpr float e = 0.5f;
    return a.xMin() + e < b.xMax() && b.xMin() + e < a.xMax() && a.yMin() + e < b.yMax() &&
           b.yMin() + e < a.yMax();
}

// Returns the live event of the scene, so a test can read its time and also move it.
game::RepeatingEvent& TapBonus(PlayableSite& site) {
    return *site.Find<game::RepeatingEvent>(game::scenes::kTapBonusEvent);
}
game::OneTimeEvent& Gift(PlayableSite& site) {
    return *site.Find<game::OneTimeEvent>(game::scenes::kDailyGiftEvent);
}

// The HUD's events stand between the bars and inside the screen, never over a counter or a
// button of the bars, and what a finger taps is at least a touch target on each side.
void ExpectClearOfTheBars(PlayableSite& site, const std::string& name) {
    // The rectangle is that of the current layout, so call this while the object is shown and
    // after the site has played.
    const engine::Rect r = RectOf(site, name);
    for (const char* bar : {game::scenes::kHudTopName, game::scenes::kHudBarName})
        EXPECT_FALSE(Overlap(r, RectOf(site, bar))) << name << " covers " << bar;
    EXPECT_GE(r.xMin(), 0) << name;
    EXPECT_LE(r.xMax(), static_cast<float>(engine::Screen::width())) << name;
    EXPECT_GE(r.yMin(), 0) << name;
    EXPECT_LE(r.yMax(), static_cast<float>(engine::Screen::height())) << name;
}

}  // namespace

TEST(HudEvents, TheTapBonusBannerComesWithTheEventTracksItAndGoesWhenItEnds) {
    PlayableSite site(60, PastTheTutorial());
    game::RepeatingEvent& event = TapBonus(site);
    EXPECT_FALSE(IsShown(site, kTapBonusBannerName)) << "no banner while the bonus waits";

    // Handing over all the time that is left ends the wait in one call, without playing through
    // it.
    event.TimeCalculate(event.timeLeft);  // the wait runs out
    ASSERT_TRUE(event.IsEvent());
    // The full length is kept now because timeLeft shrinks from here on, and the ring shows the
    // share that remains.
    const std::int64_t length = event.eventLifeTime;
    // Longer than a second, so the count has already dropped below the full length when the loop
    // first compares them.
    site.Play(1.5);
    EXPECT_TRUE(IsShown(site, kTapBonusBannerName));
    EXPECT_EQ(TextOf(site, "TapBonusTimes").text(), "\u00D75");
    const auto* ring = site.Find<game::ProgressRing>("TapBonusRing");
    for (int second = 0; second < 3; ++second) {
        // Label and ring are both compared with the event's own count, so they must agree with it
        // and with each other. With 27 of 30 seconds left, for example, the ring stands at 0.9.
        EXPECT_EQ(TextOf(site, "TapBonusSeconds").text(),
                  game::TimeTextDraw::MinutesAndSeconds(event.timeLeft));
        EXPECT_FLOAT_EQ(ring->progress(),
                        static_cast<float>(event.timeLeft) / static_cast<float>(length));
        EXPECT_LT(event.timeLeft, length) << "the seconds run down";
        site.Play(1);
    }
    ExpectClearOfTheBars(site, kTapBonusBannerName);
    // Both can be on screen at the same time, so they also have to keep clear of each other.
    EXPECT_FALSE(Overlap(RectOf(site, kTapBonusBannerName), RectOf(site, kGiftButtonName)));

    event.TimeCalculate(event.timeLeft);  // the bonus ends
    ASSERT_FALSE(event.IsEvent());
    site.Play(1);
    EXPECT_FALSE(IsShown(site, kTapBonusBannerName));
}

TEST(HudEvents, AWaitingGiftCountsDownAndATapOnItPaysNothing) {
    PlayableSite site(60, PastTheTutorial());
    game::OneTimeEvent& event = Gift(site);
    ASSERT_GT(event.timeLeft, 0);
    site.Play(1);
    EXPECT_EQ(TextOf(site, std::string(kGiftButtonName) + "Text").text(),
              game::TimeTextDraw::MinutesAndSeconds(event.timeLeft));
    // 25261 seconds are 7 hours, 1 minute and 1 second, which brings in the hours and the padding
    // zeros. The short play that follows redraws the label before the count moves on.
    event.timeLeft = 7 * 3600 + 61;
    site.Play(0.1);
    EXPECT_EQ(TextOf(site, std::string(kGiftButtonName) + "Text").text(), "7:01:01");
    EXPECT_FALSE(site.Find<game::ColorShineSingle>(kGiftButtonName)->enabled());

    // With the tank empty no income arrives, so any change in the money would come from the tap.
    const engine::BigInteger money = site.Money();
    site.Click(kGiftButtonName);
    site.Play(0.5);
    EXPECT_EQ(site.Money(), money);
    EXPECT_FALSE(IsShown(site, game::scenes::kGiftPaidName));
    ExpectClearOfTheBars(site, kGiftButtonName);
    const engine::Rect button = RectOf(site, kGiftButtonName);
    // The touch target is given in canvas units while the rectangle is in screen units, hence the
    // scale factor. The half unit below allows for rounding.
    const float least = game::ui::Look().touchTarget *
                        site.world->app().FindObjectOfType<engine::Canvas>()->ScaleFactor();
    EXPECT_GE(button.height, least - 0.5f);
}

TEST(HudEvents, AReadyGiftShinesAndATapPaysTheAuthoredGiftShowsItAndWaitsAgain) {
    const auto& gifts = game::scenes::GameSiteRecords().dailyGifts;
    // The cases use turns 0 and 2, so there have to be three gifts for the index to be valid and
    // for turn 2 to be the last before the wrap.
    ASSERT_EQ(gifts.size(), 3u);
    const struct {
        const char* name;
        int turn;
        bool money;
    } cases[] = {{"money, scaled to the profit", 0, true}, {"gems", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new process for each case, so the second does not inherit the money, timer or turn the
        // first one saved.
        TestWorldProcess process = PastTheTutorial();
        // The saved turn is the index into the gift records, and it must be in the store before
        // the site starts.
        process.store->SetInt(game::DailyGift::kTurnKey, c.turn);
        PlayableSite site(60, process);
        game::OneTimeEvent& event = Gift(site);
        event.TimeCalculate(event.timeLeft);
        site.Play(0.5);
        auto* shine = site.Find<game::ColorShineSingle>(kGiftButtonName);
        EXPECT_TRUE(shine->enabled());
        EXPECT_TRUE(shine->shineNow) << "the ready gift pulses";
        EXPECT_EQ(TextOf(site, std::string(kGiftButtonName) + "Text").text(), "Collect!");

        game::Currency* paidIn = c.money ? site.money : site.Find<game::Currency>("Gems");
        const engine::BigInteger before = paidIn->GetCurrency();
        const game::GiftRecord& gift = gifts[static_cast<std::size_t>(c.turn)];
        // Holds the gem amount at first; a money gift replaces it with the profit of all equipment
        // times the gift's seconds. A profit of 2 over 600 seconds would give 1200.
        engine::BigInteger expected(gift.gems);
        if (c.money) {
            expected = game::FuelSystem::Instance()->GetAllEquipmentsProfit() *
                       engine::BigInteger(gift.profitSeconds);
            // The gift has a lower limit. If the expected sum did not exceed it, the scaled amount
            // would not be what this case tests.
            ASSERT_GT(expected, engine::BigInteger::Parse(gift.leastMoney))
                << "the bought machine earns more than the least gift";
        }
        site.Click(kGiftButtonName);
        site.Play(0.5);
        EXPECT_EQ(paidIn->GetCurrency() - before, expected);
        EXPECT_TRUE(IsShown(site, game::scenes::kGiftPaidName));
        EXPECT_EQ(TextOf(site, std::string(game::scenes::kGiftPaidName) + "Amount").text(),
                  "+" + game::ConvertBigIntToString::ToLongString(expected));
        // The note shows one icon only, the one that matches the currency paid.
        EXPECT_EQ(IsShown(site, std::string(game::scenes::kGiftPaidName) + "Coin"), c.money);
        EXPECT_EQ(IsShown(site, std::string(game::scenes::kGiftPaidName) + "Gem"), !c.money);
        // Restarted, and kept so: a quit now does not find the same gift waiting.
        EXPECT_GE(event.timeLeft, event.minTimeWait);
        // The new wait lies from minTimeWait up to, but not including, maxTimeWait.
        EXPECT_LT(event.timeLeft, event.maxTimeWait);
        EXPECT_EQ(site.world->store().GetString(event.SaveKey()), std::to_string(event.timeLeft));
        // Turn 0 is followed by 1, and turn 2 wraps round to 0, as 3 % 3 is 0.
        EXPECT_EQ(site.world->store().GetInt(game::DailyGift::kTurnKey),
                  (c.turn + 1) % static_cast<int>(gifts.size()))
            << "the next gift takes its turn";
        EXPECT_FALSE(shine->enabled());

        // The second tap falls in the new wait and must pay nothing. The four seconds after it
        // also give the note time to disappear.
        const engine::BigInteger after = paidIn->GetCurrency();
        site.Click(kGiftButtonName);
        site.Play(4);
        EXPECT_EQ(paidIn->GetCurrency(), after) << "one gift per wait";
        EXPECT_FALSE(IsShown(site, game::scenes::kGiftPaidName)) << "the note goes after a while";
    }
}

TEST(HudEvents, TheShopButtonLightsWhileTheMoneyPaysTheCheapestPurchase) {
    PlayableSite site(60, PastTheTutorial());
    auto* excavator = site.Find<game::Equipment>("Mine1_Excavator");
    // The price of the next upgrade from the level the site starts with, used below as the
    // threshold for the light.
    const engine::BigInteger price = excavator->GetPriceByLevel(excavator->level);
    auto* face = site.Find<engine::Image>("ShopButton");
    auto* shine = site.Find<game::ColorShineSingle>("ShopButton");
    const engine::Color green = game::ui::Look().buy;
    auto* light = site.Find<game::ui::ShopLight>("ShopLight");

    // Brings any balance to one below the price. With 200 in hand and a price of 65 it adds -136,
    // which leaves 64.
    site.money->Add(price - site.Money() - engine::BigInteger(1));
    site.Play(0.5);
    EXPECT_FALSE(light->IsLit()) << "one short";
    EXPECT_EQ(face->color, green);

    site.money->Add(engine::BigInteger(1));
    site.Play(0.5);
    EXPECT_TRUE(light->IsLit());
    EXPECT_TRUE(shine->shineNow);
    // Checks only that the colour has left the resting green, since the exact shade depends on
    // where the pulse stands.
    EXPECT_NE(face->color, green);
    site.Play(3);
    EXPECT_TRUE(shine->shineNow) << "it keeps pulsing while the money lasts";

    // Bought: the money falls below the next price, and the light goes out at once.
    ASSERT_TRUE(excavator->Upgrade(false));
    // The balance was exactly the price, so the purchase leaves nothing. The short play checks
    // that the light does not wait for its next pulse to end.
    site.Play(0.1);
    EXPECT_FALSE(light->IsLit());
    EXPECT_EQ(face->color, green);
    // The rules follow the new price.
    site.money->Add(excavator->GetPriceByLevel(excavator->level) - site.Money());
    // The balance now equals the price of the new level, so a light still holding the old
    // threshold would not be told apart here by the money alone, but the dark check above has
    // already ruled that out.
    site.Play(0.2);
    EXPECT_TRUE(light->IsLit());
}

TEST(HudEvents, TheKeyButtonsOfASheetShineWhenItArrivesWhileTheyCanBePaid) {
    PlayableSite site(60, PastTheTutorial());
    auto* excavator = site.Find<game::Equipment>("Mine1_Excavator");
    // Added on top of what the site already has, so the excavator can be paid whatever the opening
    // balance was.
    site.money->Add(excavator->GetPriceByLevel(excavator->level));
    site.Click("ShopButton");
    // The buttons shine on arrival, so the sheet gets a second to slide in before they are
    // checked.
    site.Play(1);
    ASSERT_TRUE(site.Find<game::UIWindow>(game::scenes::kShopWindowName)->IsShowed());
    EXPECT_TRUE(site.Find<game::ColorShine>("ShopMine1_ExcavatorBuyButtonHighlight")->shineNow);
    EXPECT_FALSE(site.Find<game::ColorShine>("ShopMine1_DumperBuyButtonHighlight")->shineNow)
        << "a price out of reach does not call for a tap";

    // Tapped with the shop still open, so this also covers going straight from one sheet to the
    // other.
    site.Click("FuelButton");
    site.Play(1);
    ASSERT_TRUE(site.Find<game::UIWindow>(game::scenes::kFuelWindowName)->IsShowed());
    EXPECT_TRUE(site.Find<game::ColorShine>("FuelFillButtonHighlight")->shineNow);
}

TEST(HudEvents, AButtonTapGoesThroughTheRelayWithASoftClickAndALightHaptic) {
    PlayableSite site(60, PastTheTutorial());
    site.Click("TaxButton");
    site.Play(0.3);
    // The whole list is compared, so a tap that sounded twice would fail as well as a silent one.
    // The same holds for the vibration below.
    EXPECT_EQ(site.world->audio().played,
              (std::vector<std::string>{game::AudioManager::kButtonTap}));
    EXPECT_EQ(site.world->vibrator().Lengths(),
              (std::vector<std::int64_t>{game::Haptic::kLightMilliseconds}));
}

TEST(HudEvents, TheNextGoalChipNamesTheCheapestPurchaseAndOpensTheShopAtIt) {
    {
        // Built without the tutorial key in its save. The block ends this site before the next one
        // is created.
        PlayableSite newPlayer(60, testing_support::EmptyTank());
        EXPECT_FALSE(IsShown(newPlayer, kNextGoalName)) << "the tutorial's finger leads first";
    }
    PlayableSite site(60, PastTheTutorial());
    EXPECT_TRUE(IsShown(site, kNextGoalName));
    auto* excavator = site.Find<game::Equipment>("Mine1_Excavator");
    EXPECT_EQ(TextOf(site, std::string(kNextGoalName) + "Text").text(), "Next: Excavator");
    EXPECT_EQ(
        TextOf(site, std::string(kNextGoalName) + "Price").text(),
        game::ConvertBigIntToString::ToLongString(excavator->GetPriceByLevel(excavator->level)));
    ExpectClearOfTheBars(site, kNextGoalName);

    // Mine 2 opens, so the shop would turn to it; the cheapest purchase is still in mine 1.
    site.money->Add(engine::BigInteger(10'000'000));
    // Bought in the order of the chain, as each piece opens the next and the last of mine 1 opens
    // mine 2.
    for (const char* name : {"Mine1_Dumper", "Mine1_Wash", "Mine2_Riverbank"}) site.Buy(name);
    // Takes the balance to zero, so the goal has to be chosen by price and not by what can be paid
    // right now.
    site.money->Add(-site.Money());
    site.Play(0.2);
    EXPECT_EQ(TextOf(site, std::string(kNextGoalName) + "Text").text(), "Next: Excavator");
    site.Click(kNextGoalName);
    site.Play(1);
    ASSERT_TRUE(site.Find<game::UIWindow>(game::scenes::kShopWindowName)->IsShowed());
    // Pages count from 0, so this is mine 1, where the excavator is, and not the newly opened mine
    // 2.
    EXPECT_EQ(site.Find<game::ShopPages>(game::scenes::kShopPagesName)->current, 0);
}
