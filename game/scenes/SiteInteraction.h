#pragma once

#include "engine/scene/Scene.h"

namespace game::scenes {

// The world you tap, wired into the authored site: the scroll camera and the camera flights
// on the rig; on every piece of equipment a tap zone (collider), a pointer trigger,
// EquipmentEventTriger and EquipmentInWorld, its moving parts on a looping sequence that the
// tank's events stop and start; a tappable camp per mine; each mine's world slot moving the
// scroll camera's left limit; and the overlay with the money counter, the profit messages and
// the hold indicator. Call it after game::BuildSiteWorld.
void BuildSiteInteraction(engine::Scene& scene);

// The economy, the site's models and the world you tap: the whole game scene.
void BuildPlayableGameScene(engine::Scene& scene);

// Object names other code and tests look up.
inline constexpr const char* kOverlayName = "Overlay";
inline constexpr const char* kMoneyCounterName = "MoneyCounter";
inline constexpr const char* kHoldIndicatorName = "HoldIndicator";
inline constexpr const char* kProfitMessagesName = "ProfitMessages";
inline constexpr const char* kTapZoneName = "TapZone";

// How the camera rig scrolls, as the scene editor holds it.
struct ScrollTables {
    float rayDistance = 24;  // the rig's distance to the site: the ground follows the finger
    // The glide moves its speed every frame, unscaled, and loses inelasticity x the frame's
    // duration of it: at 60 frames a second it covers about 60 / inelasticity times its
    // starting speed, so force keeps a flick's glide near the distance of the flick's end.
    float inelasticity = 4;
    float force = 0.06f;
    // How far past a mine's centre the camera may scroll: past its outermost machine, so a
    // flight to any machine ends inside the range and a drag never snaps it back.
    float peek = 8.5f;
    float flightSpeed = 2.5f;
};
const ScrollTables& GameScrollTables();

// A camp's profit per tap, before the doubling, by mine.
int CampProfit(std::size_t mine);

}  // namespace game::scenes
