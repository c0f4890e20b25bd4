#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace game {
class FuelShop;
class RandomBonus;
class SheetFitter;
class ShopPages;
class TutorialFingerGuide;
class UIWindow;
}  // namespace game

namespace game::scenes {

inline constexpr const char* kHudBarName = "HudBar";
inline constexpr const char* kShopWindowName = "ShopWindow";
inline constexpr const char* kFuelWindowName = "FuelWindow";
inline constexpr const char* kTaxWindowName = "TaxWindow";
inline constexpr const char* kSettingsWindowName = "SettingsWindow";
inline constexpr const char* kPremiumCounterName = "PremiumCounter";
inline constexpr const char* kTutorialFingerName = "TutorialFinger";
inline constexpr const char* kRandomBonusName = "RandomBonus";

// A rounded button with a centred label; a click runs `onClick`. Anchored at `anchor` of its
// parent, `size` and `at` in canvas units.
engine::GameObject& AddHudButton(engine::Scene& scene, engine::GameObject& parent,
                                 const std::string& name, const std::string& label,
                                 engine::Color color, engine::Vector2 anchor, engine::Vector2 size,
                                 engine::Vector2 at, int fontSize, std::function<void()> onClick);

// A sheet that slides up over the site, with its title and a close button; what it shows
// goes into `content`, which fills the sheet below the title.
struct HudWindow {
    UIWindow& window;
    engine::GameObject& panel;
    engine::GameObject& content;
    engine::Text& title;
    SheetFitter& fitter;
};
HudWindow AddHudWindow(engine::Scene& scene, engine::GameObject& overlay, const std::string& name,
                       const std::string& title);

struct GameHandles;
struct SiteWorldHandles;

struct HudHandles {
    engine::GameObject* bar = nullptr;
    engine::GameObject* premiumCounter = nullptr;
    UIWindow* shop = nullptr;
    UIWindow* fuel = nullptr;
    UIWindow* tax = nullptr;
    UIWindow* settings = nullptr;
    ShopPages* shopPages = nullptr;
    FuelShop* fuelShop = nullptr;
    TutorialFingerGuide* finger = nullptr;
    RandomBonus* randomBonus = nullptr;
};

// The bottom bar that opens the shop, the fuel tank and the tax, their windows, the premium
// counter, the random bonus and the first-tap finger, on `overlay`. `moneyCounter` hides
// while a sheet covers the site. Call it once the site and its interaction are built.
HudHandles BuildHud(engine::Scene& scene, engine::GameObject& overlay, const GameHandles& game,
                    const SiteWorldHandles& site, engine::GameObject& moneyCounter);

}  // namespace game::scenes
