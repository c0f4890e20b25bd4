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
class UIWindow;
}

namespace game::scenes {

inline constexpr const char* kHudBarName = "HudBar";
inline constexpr const char* kShopWindowName = "ShopWindow";
inline constexpr const char* kFuelWindowName = "FuelWindow";
inline constexpr const char* kTaxWindowName = "TaxWindow";
inline constexpr const char* kSettingsWindowName = "SettingsWindow";
inline constexpr const char* kPremiumCounterName = "PremiumCounter";
inline constexpr const char* kTutorialFingerName = "TutorialFinger";
inline constexpr const char* kRandomBonusName = "RandomBonus";

// The interface's palette: buy is green, premium purple, empty red, neutral slate.
namespace hud_colors {
inline constexpr engine::Color kPanel{0.16f, 0.19f, 0.24f, 0.92f};
inline constexpr engine::Color kRow{0.23f, 0.27f, 0.33f, 0.95f};
inline constexpr engine::Color kBuy{0.25f, 0.66f, 0.33f, 1};
inline constexpr engine::Color kPremium{0.55f, 0.33f, 0.78f, 1};
inline constexpr engine::Color kEmpty{0.85f, 0.27f, 0.24f, 1};
inline constexpr engine::Color kNeutral{0.36f, 0.41f, 0.49f, 1};
inline constexpr engine::Color kText{0.96f, 0.95f, 0.92f, 1};
}  // namespace hud_colors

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
};
HudWindow AddHudWindow(engine::Scene& scene, engine::GameObject& overlay, const std::string& name,
                       const std::string& title);

// The bottom bar that opens the shop, the fuel tank and the tax, their windows, the premium
// counter, the random bonus and the first-tap finger, on `overlay`. Call it once the site
// and its interaction are built.
void BuildHud(engine::Scene& scene, engine::GameObject& overlay);

}  // namespace game::scenes
