/*
 * Plays the game's on-screen controls as a player would: it presses buttons and taps the site
 * through PlayableSite, lets simulated time pass, then reads the outcome from scene objects and
 * from the recorded sounds, vibrations, saved values, analytics and opened links. A press is
 * usually followed by Play, because sheets and labels need time to settle before they are checked.
 * The helpers at the top look objects up by name, and several return a readable placeholder when
 * nothing is found, so that a failed comparison says what was absent. Tests that need a fresh or
 * restarted player pass their own process, which carries the saved state into the site.
 */
#include "game/scenes/GameHud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/camera/MoveCameraAtPoint.h"
#include "game/core/ConvertBigIntToString.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/Equipment.h"
#include "game/economy/FuelSystem.h"
#include "game/scenes/SettingsSheet.h"
#include "game/scenes/SiteInteraction.h"
#include "game/scenes/TaxSchedule.h"
#include "game/services/Haptic.h"
#include "game/services/RateGame.h"
#include "game/time/RepeatingEvent.h"
#include "game/ui/windows/UIWindow.h"
#include "game/world/SimpleFingerTutorial.h"
#include "game/world/SiteLayout.h"
#include "tests/game/scenes/PlayableSite.h"

using testing_support::PlayableSite;

namespace {

// The name must belong to a window in the scene, since the result is dereferenced without a check.
game::UIWindow& Window(PlayableSite& site, const char* name) {
    return *site.Find<game::UIWindow>(name);
}

const std::string& FingerText(PlayableSite& site) {
    for (engine::Text* text : site.world->app().FindObjectsOfType<engine::Text>())
        if (text->gameObject().name() == "BubbleLabel") return text->text();
    // Static because the function returns a reference, and a local string would be gone by the
    // time the caller read it.
    static const std::string none = "(no finger label)";
    return none;
}

// Reads the first text found at or below the named object. The two placeholders tell an absent
// button from a button without a label.
std::string ButtonText(PlayableSite& site, const std::string& name) {
    auto* rect = site.Find<engine::RectTransform>(name);
    if (!rect) return "(no button)";
    auto* label = rect->gameObject().GetComponentInChildren<engine::Text>();
    return label ? label->text() : "(no label)";
}

// Whether the last voice that played the tap sound can be heard.
bool TapIsAudible(PlayableSite& site) {
    const auto* record = site.world->audio().FindByClip("EquipmentTap");
    // Fails the test as well as returning false; otherwise a check that the tap is not audible
    // would pass when the tap had never been played.
    if (!record) ADD_FAILURE() << "no tap voice";
    return record && record->audible();
}

// Unlike a button's caption, the title's text sits on the named object itself, so no children are
// searched.
std::string PageTitle(PlayableSite& site) {
    auto* rect = site.Find<engine::RectTransform>("ShopPageTitle");
    auto* text = rect ? rect->gameObject().GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "(no page title)";
}

// The shop's page title for mine `number` of however many the site has.
std::string Title(int number, const std::string& name) {
    // The total comes from MineCount, so adding a mine does not break the expected titles. With a
    // count of 3, Title(1, "Quarry") would give "Mine 1 of 3: Quarry".
    return "Mine " + std::to_string(number) + " of " + std::to_string(game::MineCount()) + ": " +
           name;
}

// Reports whether the first object of that name is active together with its parents, so a label
// inside a hidden sheet counts as not shown. An unknown name fails the test, which keeps a
// misspelt one from passing as hidden.
bool IsShown(PlayableSite& site, const std::string& name) {
    for (const auto& object : site.world->scene().objects())
        if (object->name() == name) return object->activeInHierarchy();
    ADD_FAILURE() << "no " << name;
    return false;
}

using TestWorldProcess = testing_support::TestWorld::Process;

}  // namespace

TEST(GameHud, TheBarOpensOneSheetAtATimeAndTheSiteWaitsDimmedBehindAnOpenOne) {
    PlayableSite site;
    const engine::BigInteger before = site.Money();
    // The machine's place is taken before any sheet opens, so the later tap lands where the
    // machine lies behind the sheet.
    const engine::Vector2 machine = site.ScreenPointOf("Mine1_Excavator");
    EXPECT_FALSE(IsShown(site, game::scenes::kSheetDimName));
    site.Click("ShopButton");
    site.Play(1);
    EXPECT_TRUE(Window(site, game::scenes::kShopWindowName).IsShowed());
    EXPECT_NE(engine::Camera::main(), nullptr) << "the site stays in sight behind the sheet";
    EXPECT_TRUE(IsShown(site, game::scenes::kSheetDimName));
    EXPECT_TRUE(IsShown(site, game::scenes::kMoneyCounterName))
        << "the sheet stands between the bars: the counters stay";
    // The sheet or the dimmed layer beside it takes a tap where the machine is.
    site.script->Tap(machine, 0.05);
    site.Play(0.3);
    EXPECT_EQ(site.Money(), before);

    // The fuel button is pressed while the shop is still out: one press has to close the one sheet
    // and open the other.
    site.Click("FuelButton");
    site.Play(1);
    EXPECT_FALSE(Window(site, game::scenes::kShopWindowName).IsShowed());
    EXPECT_TRUE(Window(site, game::scenes::kFuelWindowName).IsShowed());

    // A second press on its own button closes a sheet; the site draws and takes taps again.
    site.Click("FuelButton");
    site.Play(1);
    EXPECT_FALSE(Window(site, game::scenes::kFuelWindowName).IsShowed());
    EXPECT_FALSE(IsShown(site, game::scenes::kSheetDimName));
    ASSERT_NE(engine::Camera::main(), nullptr);
    site.script->Tap(site.ScreenPointOf("Mine1_Excavator"), 0.05);
    site.Play(0.3);
    // The counterpart of the unchanged money above: the same kind of tap pays once no sheet is
    // out, so it was the sheet that stopped it.
    EXPECT_GT(site.Money(), before);

    site.Click("TaxButton");
    site.Play(1);
    EXPECT_TRUE(Window(site, game::scenes::kTaxWindowName).IsShowed());
    // A window's close button is named after the window, with "Close" added.
    site.Click(std::string(game::scenes::kTaxWindowName) + "Close");
    site.Play(1);
    EXPECT_FALSE(Window(site, game::scenes::kTaxWindowName).IsShowed());
    EXPECT_NE(engine::Camera::main(), nullptr);
    EXPECT_TRUE(IsShown(site, game::scenes::kMoneyCounterName));
}

TEST(GameHud, TheFingerPointsAtTheShopUntilTheFirstMachineIsBoughtThenAtItUntilTapsPay) {
    PlayableSite site(60, testing_support::EmptyTank(), false);
    auto* fingerRect = site.Find<engine::RectTransform>(game::scenes::kTutorialFingerName);
    ASSERT_NE(fingerRect, nullptr);
    // The object is kept, not looked up again, so that its active flag can still be read after the
    // finger has gone.
    engine::GameObject* finger = &fingerRect->gameObject();
    EXPECT_TRUE(finger->activeSelf());
    site.Play(1);
    EXPECT_TRUE(IsShown(site, "BubbleLabel")) << "the sheets have gone below the screen";
    EXPECT_EQ(FingerText(site), "Open the shop");
    const engine::Vector2 shop = site.ScreenPointOfUi("ShopButton");
    const engine::Vector2 waiting = site.ScreenPointOfUi(game::scenes::kTutorialFingerName);
    EXPECT_NEAR(waiting.x, shop.x, 1) << "over the shop button";
    EXPECT_GT(waiting.y, shop.y);

    // The mine comes first, then its machine; with the machine owned the finger changes its text
    // and its target.
    site.Buy("Mine1_Quarry");
    site.Buy("Mine1_Excavator");
    site.Play(0.1);
    EXPECT_EQ(FingerText(site), "Tap to mine!");
    // Out of sight while a sheet is out, back when it has gone.
    site.Click("FuelButton");
    site.Play(1);
    EXPECT_FALSE(IsShown(site, "BubbleLabel"));
    site.Click("FuelButton");
    site.Play(1);
    EXPECT_TRUE(IsShown(site, "BubbleLabel"));
    const engine::Vector2 machine = site.ScreenPointOf("Mine1_Excavator");
    const engine::Vector2 pointing = site.ScreenPointOfUi(game::scenes::kTutorialFingerName);
    EXPECT_NEAR(pointing.x, machine.x, 40) << "with the machine";

    // Taps on the machine take the money past the finger's amount: it goes for good. (A tap
    // sends the camera to the machine, so its place on screen is asked each time.)
    for (int i = 0; i < 200 && finger->activeSelf(); ++i) {
        // The loop allows at most 200 taps, 30 s of play in all. If the finger never goes, the
        // loop still ends and the check after it fails instead of the test hanging.
        site.script->Tap(site.ScreenPointOf("Mine1_Excavator"), 0.05);
        site.Play(0.15);
    }
    EXPECT_FALSE(finger->activeSelf());
    EXPECT_GT(site.Money(), engine::BigInteger(75));
    EXPECT_TRUE(game::SimpleFingerTutorial::Instance()->IsCompleted());
}

TEST(GameHud, TheSettingsSwitchesTurnSoundAndVibrationOffForGoodAndOnAgain) {
    PlayableSite site;
    site.Click("SettingsButton");
    site.Play(1);
    ASSERT_TRUE(Window(site, game::scenes::kSettingsWindowName).IsShowed());
    site.Click("SoundSwitch");
    site.Click("VibrationSwitch");
    site.Play(0.5);
    // The switches are saved as the text "False", and it is these saved values that the second run
    // below starts from.
    EXPECT_EQ(site.world->store().GetString(game::scenes::kSoundSettingKey), "False");
    EXPECT_EQ(site.world->store().GetString(game::Haptic::kSaveKey), "False");
    EXPECT_EQ(ButtonText(site, "SoundSwitch"), "Off");
    EXPECT_EQ(ButtonText(site, "VibrationSwitch"), "Off");
    // Closes the sheet, which would otherwise take the tap meant for the machine.
    site.Click("SettingsButton");
    site.Play(1);

    // The bar's buttons answered through the relay while vibration was still on.
    site.world->audio().played.clear();
    // Both records are emptied after the last button press, so whatever appears in them next comes
    // from the tap on the machine alone.
    site.world->vibrator().Clear();
    site.script->Tap(site.ScreenPointOf("Mine1_Excavator"), 0.05);
    site.Play(0.3);
    EXPECT_TRUE(site.world->vibrator().Lengths().empty());
    ASSERT_FALSE(site.world->audio().played.empty()) << "the tap still plays, unheard";
    EXPECT_FALSE(TapIsAudible(site));

    // A new run keeps both off; switching on brings the sound back at once.
    testing_support::TestWorld::Process process = site.world->shared();
    // The process is copied out before the world goes, because it holds what outlives a run. The
    // old world is destroyed before the next is built, so the two never exist side by side.
    site.world.reset();
    PlayableSite again(60, process, false);
    EXPECT_EQ(ButtonText(again, "SoundSwitch"), "Off");
    again.Click("SettingsButton");
    again.Play(1);
    again.Click("SoundSwitch");
    again.Play(0.3);
    EXPECT_EQ(ButtonText(again, "SoundSwitch"), "On");
    again.Click("SettingsButton");
    again.Play(1);
    again.script->Tap(again.ScreenPointOf("Mine1_Excavator"), 0.05);
    again.Play(0.3);
    EXPECT_TRUE(TapIsAudible(again));
    // Only the sound was switched back on; vibration must have stayed off through the button
    // presses and the tap of this run.
    EXPECT_TRUE(again.world->vibrator().Lengths().empty());
}

TEST(GameHud, FiveStarsSentReportTheRatingOpenTheStorePageAndCloseTheSheet) {
    PlayableSite site;
    site.Click("SettingsButton");
    site.Play(1);
    engine::GameObject* send = nullptr;
    for (const auto& object : site.world->scene().objects())
        if (object->name() == "RateSend") send = object.get();
    ASSERT_NE(send, nullptr);
    // The button has to exist yet be inactive here, which is why it is found by walking the
    // scene's objects and its own flag is read.
    EXPECT_FALSE(send->activeSelf()) << "nothing to send before a star is picked";
    site.Click("Star5");
    site.Play(0.3);
    site.Click("RateSend");
    site.Play(1);
    const auto& sent = site.world->analytics().log;
    EXPECT_NE(std::find(sent.begin(), sent.end(), "design GameRate_5"), sent.end());
    // The whole list is compared, so opening the page twice would fail too.
    EXPECT_EQ(site.world->shared().linkOpener->opened,
              (std::vector<std::string>{game::RateGame::kDefaultStorePageUrl}));
    EXPECT_FALSE(Window(site, game::scenes::kSettingsWindowName).IsShowed());
}

TEST(GameHud, APurchaseChimesAndARefusedOneThuds) {
    PlayableSite site;
    auto* dumper = site.Find<game::BuyableObject>("Mine1_Dumper");
    // No time is played in this test: the sounds must be recorded within the calls themselves. The
    // record is never cleared either, so each expected list repeats what came before.
    EXPECT_FALSE(dumper->Upgrade(false)) << "10 money left: the dumper costs 400";
    EXPECT_EQ(site.world->audio().played, (std::vector<std::string>{"Refusal"}));
    site.money->Add(engine::BigInteger(1000));
    EXPECT_EQ(site.world->audio().played, (std::vector<std::string>{"Refusal"}))
        << "money coming in is no purchase";
    // 10 and 1000 make 1010, which covers the dumper's 400.
    EXPECT_TRUE(dumper->Upgrade(false));
    EXPECT_EQ(site.world->audio().played, (std::vector<std::string>{"Refusal", "Purchase"}));
}

TEST(GameHud, ANewPlayerBuysTheFirstMineAndMachineInTheShopAndIsShownTheMachine) {
    PlayableSite site(60, testing_support::EmptyTank(), false);
    auto* mine = site.Find<game::BuyableObject>("Mine1_Quarry");
    auto* excavator = site.Find<game::Equipment>("Mine1_Excavator");
    site.Click("ShopButton");
    site.Play(1);
    EXPECT_EQ(PageTitle(site), Title(1, "Quarry"));
    EXPECT_FALSE(IsShown(site, "ShopMine1_ExcavatorBuyButton"))
        << "the machine's row waits for its mine";

    site.Click("ShopQuarryBuyButton");
    site.Play(0.3);
    // Ends the test if the mine was not bought, since the machine's row, and the button pressed
    // next, appear only with the mine.
    ASSERT_TRUE(mine->IsPurchased());
    site.Click("ShopMine1_ExcavatorBuyButton");
    site.Play(0.3);
    EXPECT_EQ(excavator->level, 1);
    EXPECT_EQ(site.Money(), engine::BigInteger(10));
    // The price is asked for with the current level: at level 1, GetPriceByLevel(1) is the cost of
    // the next one, and the button must show it in the long form.
    EXPECT_EQ(
        ButtonText(site, "ShopMine1_ExcavatorBuyButton"),
        game::ConvertBigIntToString::ToLongString(excavator->GetPriceByLevel(excavator->level)));

    // Too little for the next level: refused, the shop's money counter shakes.
    site.world->audio().played.clear();
    site.Click("ShopMine1_ExcavatorBuyButton");
    site.Play(0.3);
    EXPECT_EQ(excavator->level, 1);
    EXPECT_EQ(site.world->audio().played, (std::vector<std::string>{"Refusal", "ButtonTap"}))
        << "the refusal's thud, and the button's click through the relay";

    // "Show" closes the sheet and sends the camera to the machine's mine, wherever the player
    // had scrolled: the machine is in the picture, between the counters and the bar.
    engine::Transform& rig = game::MoveCameraAtPoint::Instance()->cameraTransform->transform();
    // Mine positions count from 0 while names count from 1. The camera is put at the second mine,
    // so it can only reach MinePosition(0) if "Show" moves it there.
    rig.SetPosition(game::MinePosition(1));
    site.Click("ShopMine1_ExcavatorShowButton");
    // Long enough for both the sheet to close and the camera to finish its way back.
    site.Play(4);
    EXPECT_FALSE(Window(site, game::scenes::kShopWindowName).IsShowed());
    ASSERT_NE(engine::Camera::main(), nullptr);
    EXPECT_NEAR(rig.position().x, game::MinePosition(0).x, 0.15f);
    const engine::Vector2 machine = site.ScreenPointOf("Mine1_Excavator");
    EXPECT_GT(machine.x, 0);
    EXPECT_LT(machine.x, 1280);
    // On a picture 1280 by 720 the machine must lie between 108 and 612 in height, which leaves a
    // margin of 15 percent at either end for the counters and the bar.
    EXPECT_GT(machine.y, 720 * 0.15f);
    EXPECT_LT(machine.y, 720 * 0.85f);
}

TEST(GameHud, TheShopOpensOnTheNewestMineAndItsArrowsReachOnlyOpenMines) {
    TestWorldProcess process = testing_support::EmptyTank();
    // Written to the store before the site is built from this process, so the site starts with the
    // first mine owned and none of its machines bought.
    process.store->SetString("Mine1_Quarry_Purchased", "TRUE");
    PlayableSite site(60, process, false);
    site.Click("ShopButton");
    site.Play(1);
    EXPECT_EQ(PageTitle(site), Title(1, "Quarry")) << "mine 2 waits for mine 1's last machine";
    EXPECT_FALSE(IsShown(site, "ShopNextPage")) << "no arrow to a closed mine";
    EXPECT_FALSE(IsShown(site, "ShopPreviousPage"));

    site.money->Add(engine::BigInteger(100000));
    // Buying all three opens mine 2. A refused purchase stops the test here, naming the machine,
    // as the arrow checked below depends on every one.
    for (const char* name : {"Mine1_Excavator", "Mine1_Dumper", "Mine1_Wash"})
        ASSERT_TRUE(site.Find<game::BuyableObject>(name)->Upgrade(false)) << name;
    site.Play(0.2);
    site.Click("ShopNextPage");
    site.Play(0.3);
    EXPECT_EQ(PageTitle(site), Title(2, "Riverbank"));
    site.Click("ShopPreviousPage");
    site.Play(0.3);
    EXPECT_EQ(PageTitle(site), Title(1, "Quarry"));
    // The first press closes the sheet and the second opens it again. It was left on mine 1, so
    // the title of mine 2 can only come from the opening.
    site.Click("ShopButton");
    site.Play(1);
    site.Click("ShopButton");
    site.Play(1);
    EXPECT_EQ(PageTitle(site), Title(2, "Riverbank")) << "opened again on the newest";
}

TEST(GameHud, TheBarCallsForFuelWhileTheTankIsDryAndNotOnceItIsFilled) {
    PlayableSite site;  // the tank starts empty
    EXPECT_EQ(ButtonText(site, "FuelButton"), "Refuel!");
    site.Click("FuelButton");
    site.Play(1);
    // The fill button is on the fuel sheet, so the sheet is opened and given time to arrive first.
    site.Click("FuelFillButton");
    site.Play(0.5);
    EXPECT_EQ(ButtonText(site, "FuelButton"), "Fuel");
    EXPECT_GT(site.Find<game::FuelSystem>("FuelSystem")->GetFuel(), engine::BigInteger(0));
}

// The tax is offered only while it is due (see TaxDue): it falls due first.
TEST(GameHud, PayingTheTaxTakesItsShareAndClosesTheSheet) {
    PlayableSite site;
    site.money->Add(engine::BigInteger(12335));  // 12,345 in all
    // One second is left on the event and 1.2 s are played, so the tax falls due just before the
    // sheet is opened.
    site.Find<game::RepeatingEvent>(game::scenes::kTaxDueEvent)->timeLeft = 1;
    site.Play(1.2);
    // Brings the money back to exactly 12,345, whatever changed while time was played, because the
    // tax is a share of the sum held.
    site.money->Add(engine::BigInteger(12345) - site.Money());
    site.Click("TaxButton");
    site.Play(1.5);
    site.Click("TaxPayButton");
    site.Play(1);
    // 12,345 less 11,115 is 1,230 paid, a little under a tenth.
    EXPECT_EQ(site.Money(), engine::BigInteger(11115));
    EXPECT_FALSE(Window(site, game::scenes::kTaxWindowName).IsShowed());
}
