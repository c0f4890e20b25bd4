#pragma once

namespace engine {
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace engine

namespace game {
class ColorShine;
class ColorShineSingle;
class DailyGift;
class NextPurchase;
class ProgressRing;
class SomeButtonTap;
class UIElementShow;
namespace ui {
class DailyGiftView;
class Kit;
class NextGoalView;
class ShopLight;
}  // namespace ui
}  // namespace game

namespace game::scenes {

struct GameHandles;
struct HudHandles;

inline constexpr const char* kHudEventsName = "HudEvents";
inline constexpr const char* kTapBonusBannerName = "TapBonusBanner";
inline constexpr const char* kGiftButtonName = "GiftButton";
inline constexpr const char* kGiftPaidName = "GiftPaid";
inline constexpr const char* kNextGoalName = "NextGoal";
inline constexpr const char* kButtonTapRelayName = "ButtonTapRelay";

// What the HUD shows of the game's events and goals, between the top bar and the bottom bar:
// the tap bonus banner, the daily gift, the next goal, the shop button's light, and the
// button relay every interface button answers through.
struct HudEventsHandles {
    UIElementShow* tapBonusBanner = nullptr;
    ProgressRing* tapBonusRing = nullptr;
    engine::Text* tapBonusSeconds = nullptr;
    DailyGift* gift = nullptr;
    ui::DailyGiftView* giftView = nullptr;
    engine::GameObject* giftButton = nullptr;
    NextPurchase* nextPurchase = nullptr;
    ui::NextGoalView* nextGoal = nullptr;
    engine::GameObject* nextGoalChip = nullptr;
    ui::ShopLight* shopLight = nullptr;
    ColorShineSingle* shopShine = nullptr;
    SomeButtonTap* buttonTap = nullptr;
};

// The layer the HUD's events stand on: the safe area less the bars. Made before the sheets,
// so an open sheet covers what stands on it.
engine::GameObject& AddHudEventsLayer(engine::Scene& scene, engine::GameObject& overlay);

// On `layer`: the tap bonus banner (slides in while "X5TapBonus" runs: "×5" in a ring of what
// is left, and the seconds), the gift button (shines and pays while "DailyGift" is active,
// counts down to it otherwise) and the next-goal chip (after the tutorial: the cheapest
// purchase and its price; a tap opens the shop at it). In the scene: the threshold rules on
// the money that light `shopButtonFace` while the cheapest purchase can be paid, and the
// button relay (a soft click and a light haptic). Call it once the sheets are built.
HudEventsHandles BuildHudEvents(engine::Scene& scene, engine::GameObject& layer,
                                const GameHandles& game, const HudHandles& hud,
                                engine::Image& shopButtonFace);

// A highlight over a sheet's key button that shines when a window arrives (ColorShine). When
// the button shows whether its price can be paid (Kit::ShowAffordable), the highlight is on
// only while it can.
ColorShine& AddKeyHighlight(ui::Kit& kit, engine::GameObject& button);

// Announces an interface button's tap through the scene's relay.
void AnnounceButtonTap();

}  // namespace game::scenes
