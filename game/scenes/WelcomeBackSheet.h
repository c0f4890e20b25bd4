#pragma once

#include <functional>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class FuelSystem;
class WelcomeBack;
struct FuelPanel;
}  // namespace game

namespace game::scenes {

struct HudWindow;

inline constexpr const char* kWelcomeBackWindowName = "WelcomeBackWindow";
inline constexpr const char* kWelcomeBackTitle = "While you were away";

// The "While you were away" sheet on `overlay`, a HUD sheet like the others: the time away,
// the fuel burnt, the money it paid and, after a dry tank, the time the machines stood still
// with a "Bigger tank" button. Its WelcomeBack listens to `fuel`'s reports of time away.
WelcomeBack& AddWelcomeBackSheet(engine::Scene& scene, engine::GameObject& overlay,
                                 FuelSystem& fuel, HudWindow& sheet);

// The bigger-tank button opens the fuel sheet (`openFuel`, the bar's own toggle) and, once it
// has slid in, scrolls it to the tank's upgrade and shines a glow over its money button.
void WireBiggerTank(engine::Scene& scene, WelcomeBack& welcome, HudWindow& fuelSheet,
                    FuelPanel& fuelPanel, std::function<void()> openFuel);

}  // namespace game::scenes
