#pragma once

namespace engine {
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace engine

namespace game {
class CounterPulse;
class RepeatingEvent;
class RewardToast;
class Tax;
class TaxDue;
struct TaxPanel;
}  // namespace game

namespace game::scenes {

struct HudWindow;

inline constexpr const char* kTaxDueEvent = "TaxDue";

// The tax's schedule, under the scene's events: after a first wait of five minutes, due for two
// to three minutes, then not for eight to twelve, counting time away too (its state is kept).
RepeatingEvent& AddTaxDueEvent(engine::Scene& scene, engine::GameObject& events);

// What the player sees of the schedule: the bar's Tax button (its face and word), the tax
// sheet (its payments and a status line added to it), a toast that says what was paid, and
// the counter paid from, pulsing.
struct TaxDueParts {
    engine::Image& buttonFace;
    engine::Text& buttonLabel;
    HudWindow& sheet;
    TaxPanel& panel;
    RewardToast& toast;
    CounterPulse* moneyPulse = nullptr;
    CounterPulse* gemPulse = nullptr;
};
TaxDue& WireTaxDue(engine::Scene& scene, engine::GameObject& overlay, Tax& tax,
                   RepeatingEvent& schedule, const TaxDueParts& parts);

}  // namespace game::scenes
