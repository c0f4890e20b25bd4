#pragma once

#include <string>

#include "game/scenes/HudEvents.h"

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace game {
class Currency;
class FuelShop;
class MoneyCounter;
class RandomBonus;
class ShopPages;
class TaxDue;
class TutorialFingerGuide;
class UIWindow;
class WelcomeBack;
}  // namespace game

namespace game::ui {
struct Style;
}

namespace game::scenes {

inline constexpr const char* kHudBarName = "HudBar";
inline constexpr const char* kHudTopName = "HudTop";
inline constexpr const char* kSheetDimName = "SheetDim";
inline constexpr const char* kShopWindowName = "ShopWindow";
inline constexpr const char* kFuelWindowName = "FuelWindow";
inline constexpr const char* kTaxWindowName = "TaxWindow";
inline constexpr const char* kSettingsWindowName = "SettingsWindow";
inline constexpr const char* kPremiumCounterName = "PremiumCounter";
inline constexpr const char* kTutorialFingerName = "TutorialFinger";
inline constexpr const char* kRandomBonusName = "RandomBonus";

// A sheet that slides up between the counters and the bar, with its title and a close button
// in its header; what it shows goes into `content`, a column that takes the rest of the
// sheet's height. `tools` is an empty row in the header, between the title and the close
// button, for what a sheet wants there (the shop's pager).
struct HudWindow {
    UIWindow& window;
    engine::GameObject& panel;
    engine::GameObject& content;
    engine::Text& title;
    engine::GameObject& tools;
};
// A sheet of `SheetHeight::Room` takes the whole room between the bars (a list shares it or
// scrolls); one of `SheetHeight::Content` is as high as what it holds and stands on the bar, where
// the thumb is.
enum class SheetHeight { Room, Content };
HudWindow AddHudWindow(engine::Scene& scene, engine::GameObject& overlay, const std::string& name,
                       const std::string& title, SheetHeight height = SheetHeight::Room);

// The money, the hero of the top bar: a plate with a coin and large gold digits. Made with the
// overlay; BuildHud moves it into the top bar.
MoneyCounter& AddMoneyCounter(engine::Scene& scene, engine::GameObject& overlay, Currency& money,
                              const std::string& name);

struct GameHandles;
struct SiteWorldHandles;

struct HudHandles {
    engine::GameObject* bar = nullptr;
    engine::GameObject* top = nullptr;
    engine::GameObject* premiumCounter = nullptr;
    engine::GameObject* dim = nullptr;
    UIWindow* shop = nullptr;
    UIWindow* fuel = nullptr;
    UIWindow* tax = nullptr;
    UIWindow* settings = nullptr;
    UIWindow* welcome = nullptr;
    WelcomeBack* welcomeBack = nullptr;
    TaxDue* taxDue = nullptr;
    ShopPages* shopPages = nullptr;
    FuelShop* fuelShop = nullptr;
    TutorialFingerGuide* finger = nullptr;
    RandomBonus* randomBonus = nullptr;
    HudEventsHandles events;
};

// The room the bars take from the top and the bottom of the safe area: the sheets, and what
// the HUD shows of events and goals, stand between them.
float TopBarHeight(const ui::Style& look);
float BottomBarHeight(const ui::Style& look);

// On `overlay`: the top bar (the settings gear, the money counter `moneyCounter`, the gem
// counter) and the bottom bar (Shop, Fuel, Tax), both inside the safe area; the sheets between
// them (the welcome back among them), the layer that dims the site behind an open one, the
// toasts under the counters, the random bonus, the tax's schedule on the Tax button and the
// first-tap finger. Call it once the site and its interaction are built.
HudHandles BuildHud(engine::Scene& scene, engine::GameObject& overlay, const GameHandles& game,
                    const SiteWorldHandles& site, engine::GameObject& moneyCounter);

}  // namespace game::scenes
