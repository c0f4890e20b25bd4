#pragma once

// One boot for every program. The window, the browser page, the headless runner and the frame
// measure each hand it their platform's objects; it makes the application, provides the
// device services (one log line for each the platform lacks), registers the drawing and the
// pointer systems and the two scenes, and holds the one rule for the game's wall clock at
// start. A program's main() keeps only its platform objects and its loop.
//
//   apps::GameBoot boot(settings);          // the application, its clock and its save
//   ... open the window or the page with boot.app() ...
//   boot.Start(platform);                   // services, systems, scenes, the first scene
//   ... the program's loop ...

#include <cstdint>
#include <functional>
#include <memory>

#include "apps/PlayedClock.h"
#include "engine/app/Application.h"
#include "engine/app/PhaseList.h"
#include "engine/audio/AudioBackend.h"
#include "engine/input/PointerEventSource.h"
#include "engine/platform/Clock.h"
#include "engine/platform/services/AnalyticsService.h"
#include "engine/platform/services/AppEventsService.h"
#include "engine/platform/services/LinkOpenerService.h"
#include "engine/platform/services/LocalNotificationService.h"
#include "engine/platform/services/LocalizationService.h"
#include "engine/platform/services/VibratorService.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/storage/SaveStore.h"
#include "game/scenes/SiteInteraction.h"

namespace apps {

// Where the game's wall clock comes from.
enum class GameClock {
    // The device's own clock: a window or a page, whose frames follow the real time.
    Device,
    // A PlayedClock that the program's loop moves by the time each frame played: the runner
    // and the tool runs, whose frames come faster (or slower) than the real time.
    Played,
};

// What the boot needs before anything else: the application is made from it.
struct BootSettings {
    // The device's local time; none: the system's clock.
    std::shared_ptr<engine::Clock> deviceClock;
    GameClock clock = GameClock::Device;
    // With GameClock::Played, how far past the device's time the clock starts: the time away
    // a runner asks for (--away).
    double awaySeconds = 0;
    // Makes the save store with the application's log; none: an in-memory store.
    std::function<std::shared_ptr<engine::SaveStore>(engine::Log&)> makeStore;
    // The game's save switch (GameSettings): off plays from the authored values.
    bool save = true;
    std::uint32_t randomSeed = 0;  // 0: seeded from the device
    // The log on stderr from the start, so what the store finds at opening reaches the
    // terminal.
    bool echoLog = true;
};

// The device services. Any left empty is one the platform lacks: the boot says so in one log
// line and the game plays on without it.
struct DeviceServices {
    std::shared_ptr<engine::AnalyticsService> analytics;
    std::shared_ptr<engine::AppEventsService> appEvents;
    std::shared_ptr<engine::LocalNotificationService> notifications;
    std::shared_ptr<engine::LinkOpenerService> linkOpener;
    std::shared_ptr<engine::LocalizationService> localization;
    std::shared_ptr<engine::VibratorService> vibrator;
    // Opens the sound device with the application's log. A device backend that finds no
    // device says why itself and gives null; leave this empty only where the platform has no
    // sound at all.
    std::function<std::shared_ptr<engine::AudioBackend>(engine::Log&)> openAudio;
};

// The game scene a program plays.
enum class GameView {
    // The economy, the site's models and the world you tap: what a player sees.
    Playable,
    // The economy alone, for the runner, which has nothing to show and nothing to touch.
    Economy,
};

enum class FirstScene {
    Loading,  // as a player starts
    Game,     // the tools: a picture, a measure, a scripted run
};

// What the program brings once its window or page is open.
struct GamePlatform {
    DeviceServices services;
    // Draws the world, then the overlay; none: nothing is drawn. It must outlive the frames.
    engine::RenderBackend* renderBackend = nullptr;
    // The primary pointer: the window's mouse, the page's touch, a script; none: no pointer.
    std::shared_ptr<engine::PointerEventSource> pointer;
    GameView view = GameView::Playable;
    FirstScene first = FirstScene::Loading;
    // Told as each part of the start ends ("audio", "scene", "shaders"; the shaders are
    // waited for only when the game scene comes first): the page's load marks.
    std::function<void(const char* part)> onStartPart;
};

class GameBoot {
public:
    static constexpr int kLoadingScene = 0;
    static constexpr int kGameScene = 1;

    // The one rule for the game's wall clock at start, in every program: the device's time
    // now, plus the time away a runner asks for; never the save's last moment. A run that
    // played faster than real time leaves that moment ahead of the real clock: the next start
    // reports the lead once, as a negative time away, and real absences after it count in
    // full instead of being swallowed by the lead.
    static std::int64_t StartTicks(engine::Clock& device, double awaySeconds);

    explicit GameBoot(BootSettings settings);
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    engine::Application& app() { return *application; }
    engine::Log& log() { return application->log(); }
    // What the game reads as the wall clock.
    engine::Clock& clock() { return *gameClock; }
    // The clock the program's loop moves; null with GameClock::Device.
    PlayedClock* playedClock() { return played.get(); }
    // Null until Start, and without a render backend.
    engine::Renderer* renderer() { return frameRenderer.get(); }
    // What the game scene's builders handed over: empty until the game scene is built; with
    // GameView::Economy only its `game` part. The game scene is built once a run and lives
    // until the program ends.
    const game::scenes::PlayableHandles& scene() const { return built; }

    // Provides the services, registers the systems and both scenes, and loads the first one.
    void Start(GamePlatform platform);

private:
    void ProvideServices(const DeviceServices& services);
    void InstallDrawing(engine::RenderBackend& backend);

    std::shared_ptr<engine::Clock> gameClock;
    std::shared_ptr<PlayedClock> played;
    bool save;
    std::unique_ptr<engine::Application> application;
    std::unique_ptr<engine::Renderer> frameRenderer;
    game::scenes::PlayableHandles built;
    engine::PhaseList::Registration worldDrawing;
    engine::PhaseList::Registration overlayDrawing;
};

}  // namespace apps
