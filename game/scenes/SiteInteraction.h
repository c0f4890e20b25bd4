#pragma once

#include <vector>

#include "engine/scene/Scene.h"
#include "game/scenes/GameHud.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SiteWorld.h"

namespace game {
class CampInWorld;
class EquipmentInWorld;
class EuipmentsMineSlot;
class HoldTapUI;
class MoneyCounter;
class MoveCameraAtPoint;
class ScrollCamera;
class TapProfitMessage;
}  // namespace game

namespace game::scenes {

// The world side of one mine: its slot, each machine's world object (in the order of the
// mine's equipment) and its camp.
struct MineInteractionHandles {
    EuipmentsMineSlot* slot = nullptr;
    std::vector<EquipmentInWorld*> equipment;
    CampInWorld* camp = nullptr;
};

// The overlay over the site: the money counter, the profit messages, the hold indicator.
struct OverlayHandles {
    engine::GameObject* overlay = nullptr;
    MoneyCounter* moneyCounter = nullptr;
    TapProfitMessage* profitMessages = nullptr;
    HoldTapUI* hold = nullptr;
};

struct InteractionHandles {
    ScrollCamera* scroll = nullptr;
    MoveCameraAtPoint* flights = nullptr;
    std::vector<MineInteractionHandles> mines;
    OverlayHandles overlay;
    HudHandles hud;
};

// The world you tap, wired into the authored site: the scroll camera and the camera flights
// on the rig; on every piece of equipment a tap zone (collider), a pointer trigger,
// EquipmentEventTriger and EquipmentInWorld, its moving parts on a looping sequence that the
// tank's events stop and start; a tappable camp per mine; each mine's world slot moving the
// scroll camera's left limit; and the overlay with the money counter, the profit messages and
// the hold indicator, with the HUD on it (BuildHud). Takes what BuildGameScene and
// BuildSiteWorld handed over.
InteractionHandles BuildSiteInteraction(engine::Scene& scene, const GameHandles& game,
                                        const SiteWorldHandles& site);

// Everything the whole game scene's builders handed over.
struct PlayableHandles {
    GameHandles game;
    SiteWorldHandles site;
    InteractionHandles interaction;
};

// The economy, the site's models and the world you tap: the whole game scene. Usable as a
// scene builder as it is (SceneManager::AddScene drops the handles); a program that wants
// them registers `[&h](engine::Scene& s) { h = BuildPlayableGameScene(s); }`.
PlayableHandles BuildPlayableGameScene(engine::Scene& scene);
// The same from other records (a test's site).
PlayableHandles BuildPlayableGameSceneFrom(engine::Scene& scene, const SiteRecords& records);

// Object names tests and the test hook look up.
inline constexpr const char* kOverlayName = "Overlay";
inline constexpr const char* kMoneyCounterName = "MoneyCounter";
inline constexpr const char* kHoldIndicatorName = "HoldIndicator";
inline constexpr const char* kProfitMessagesName = "ProfitMessages";
inline constexpr const char* kTapZoneName = "TapZone";

// How the camera rig scrolls, as the scene editor holds it.
struct ScrollTables {
    // The rig's distance to the site, so the ground follows the finger; the camera's framing
    // replaces it with the distance it chose for the screen.
    float rayDistance = 24;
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

}  // namespace game::scenes
