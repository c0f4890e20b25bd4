#include "game/scenes/GameHud.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/windows/UIWindow.h"
#include "game/world/SimpleFingerTutorial.h"
#include "tests/game/scenes/PlayableSite.h"

using testing_support::PlayableSite;

namespace {

game::UIWindow& Window(PlayableSite& site, const char* name) {
    return *site.Find<game::UIWindow>(name);
}

const std::string& FingerText(PlayableSite& site) {
    for (engine::Text* text : site.world->app().FindObjectsOfType<engine::Text>())
        if (text->gameObject().name() == "BubbleLabel") return text->text();
    static const std::string none = "(no finger label)";
    return none;
}

}  // namespace

TEST(GameHud, TheBarOpensOneSheetAtATimeAndTheSiteStopsBehindAnOpenOne) {
    PlayableSite site;
    const engine::BigInteger before = site.Money();
    const engine::Vector2 machine = site.ScreenPointOf("Mine1_Excavator");
    site.Click("ShopButton");
    site.Play(1);
    EXPECT_TRUE(Window(site, game::scenes::kShopWindowName).IsShowed());
    EXPECT_EQ(engine::Camera::main(), nullptr) << "the world camera draws behind the sheet";
    // The sheet takes a tap where the machine was.
    site.script->Tap(machine, 0.05);
    site.Play(0.3);
    EXPECT_EQ(site.Money(), before);

    site.Click("FuelButton");
    site.Play(1);
    EXPECT_FALSE(Window(site, game::scenes::kShopWindowName).IsShowed());
    EXPECT_TRUE(Window(site, game::scenes::kFuelWindowName).IsShowed());
    EXPECT_EQ(engine::Camera::main(), nullptr);

    // A second press on its own button closes a sheet; the site draws and takes taps again.
    site.Click("FuelButton");
    site.Play(1);
    EXPECT_FALSE(Window(site, game::scenes::kFuelWindowName).IsShowed());
    ASSERT_NE(engine::Camera::main(), nullptr);
    site.script->Tap(site.ScreenPointOf("Mine1_Excavator"), 0.05);
    site.Play(0.3);
    EXPECT_GT(site.Money(), before);

    site.Click("TaxButton");
    site.Play(1);
    EXPECT_TRUE(Window(site, game::scenes::kTaxWindowName).IsShowed());
    site.Click(std::string(game::scenes::kTaxWindowName) + "Close");
    site.Play(1);
    EXPECT_FALSE(Window(site, game::scenes::kTaxWindowName).IsShowed());
    EXPECT_NE(engine::Camera::main(), nullptr);
}

TEST(GameHud, TheFingerPointsAtTheShopUntilTheFirstMachineIsBoughtThenAtItUntilTapsPay) {
    PlayableSite site(60, testing_support::EmptyTank(), false);
    auto* fingerRect = site.Find<engine::RectTransform>(game::scenes::kTutorialFingerName);
    ASSERT_NE(fingerRect, nullptr);
    engine::GameObject* finger = &fingerRect->gameObject();
    EXPECT_TRUE(finger->activeSelf());
    EXPECT_EQ(FingerText(site), "Open the shop");
    const engine::Vector2 shop = site.ScreenPointOfUi("ShopButton");
    const engine::Vector2 waiting = site.ScreenPointOfUi(game::scenes::kTutorialFingerName);
    EXPECT_NEAR(waiting.x, shop.x, 1) << "over the shop button";
    EXPECT_GT(waiting.y, shop.y);

    site.Buy("Mine1_Quarry");
    site.Buy("Mine1_Excavator");
    site.Play(0.1);
    EXPECT_EQ(FingerText(site), "Tap to mine!");
    const engine::Vector2 machine = site.ScreenPointOf("Mine1_Excavator");
    const engine::Vector2 pointing = site.ScreenPointOfUi(game::scenes::kTutorialFingerName);
    EXPECT_NEAR(pointing.x, machine.x, 40) << "with the machine";

    // Taps on the machine take the money past the finger's amount: it goes for good. (A tap
    // sends the camera to the machine, so its place on screen is asked each time.)
    for (int i = 0; i < 200 && finger->activeSelf(); ++i) {
        site.script->Tap(site.ScreenPointOf("Mine1_Excavator"), 0.05);
        site.Play(0.15);
    }
    EXPECT_FALSE(finger->activeSelf());
    EXPECT_GT(site.Money(), engine::BigInteger(75));
    EXPECT_TRUE(game::SimpleFingerTutorial::Instance()->IsCompleted());
}
