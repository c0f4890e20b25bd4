#include "apps/GameBoot.h"

#include <utility>

#include "engine/input/Input.h"
#include "engine/input/PointerSystems.h"
#include "engine/storage/MemorySaveStore.h"
#include "engine/ui/Overlay.h"
#include "game/core/GameSettings.h"
#include "game/loading/LoadingScene.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SiteInteraction.h"

namespace apps {

namespace {

// One line for a service the platform lacks, saying what the player goes without.
template <class I>
void ProvideOrSay(engine::Application& app, const std::shared_ptr<I>& service,
                  const char* missing) {
    if (service)
        app.Provide<I>(service);
    else
        app.log().Info(missing);
}

}  // namespace

std::int64_t GameBoot::StartTicks(engine::Clock& device, double awaySeconds) {
    return engine::AddTicks(device.NowTicks(), engine::SecondsToTicks(awaySeconds));
}

GameBoot::GameBoot(BootSettings settings) : save(settings.save) {
    std::shared_ptr<engine::Clock> device = settings.deviceClock;
    if (!device) device = std::make_shared<engine::SystemClock>();
    if (settings.clock == GameClock::Played) {
        played = std::make_shared<PlayedClock>(StartTicks(*device, settings.awaySeconds));
        gameClock = played;
    } else {
        gameClock = device;
    }
    engine::ApplicationServices services;
    services.clock = gameClock;
    services.randomSeed = settings.randomSeed;
    const bool echo = settings.echoLog;
    auto makeStore = std::move(settings.makeStore);
    services.makeStore = [echo, makeStore](engine::Log& log) -> std::shared_ptr<engine::SaveStore> {
        log.SetEcho(echo);
        if (!makeStore) return std::make_shared<engine::MemorySaveStore>();
        return makeStore(log);
    };
    application = std::make_unique<engine::Application>(std::move(services));
}

void GameBoot::ProvideServices(const DeviceServices& services) {
    engine::Application& app = *application;
    ProvideOrSay(app, services.analytics, "no analytics service: events are not sent");
    ProvideOrSay(app, services.appEvents, "no app-events service: app events are not sent");
    ProvideOrSay(app, services.notifications, "no notification service: no reminders");
    ProvideOrSay(app, services.linkOpener, "no link opener: links stay closed");
    ProvideOrSay(app, services.localization, "no localization: texts in English");
    ProvideOrSay(app, services.vibrator, "no vibrator: taps do not buzz");
    if (!services.openAudio) {
        app.log().Info("no audio device: the game runs silent");
    } else if (auto audio = services.openAudio(app.log())) {
        app.Provide<engine::AudioBackend>(std::move(audio));
    }
    // A device backend that found no device has said so, once, as it gave null.
}

void GameBoot::InstallDrawing(engine::RenderBackend& backend) {
    engine::Application& app = *application;
    // The loading scene warms the shaders up through it.
    app.Provide<engine::RenderBackend>(
        std::shared_ptr<engine::RenderBackend>(std::shared_ptr<void>(), &backend));
    frameRenderer = std::make_unique<engine::Renderer>(backend);
    engine::Renderer& renderer = *frameRenderer;
    // The world first, the interface over it.
    worldDrawing = app.renderSystems().Add(engine::phase::kWorld, [&renderer] {
        renderer.BeginFrame();
        renderer.RenderWorld();
    });
    overlayDrawing = app.renderSystems().Add(engine::phase::kOverlay, [&renderer, &app] {
        renderer.RenderOverlay(engine::Overlay::Of(app).Build());
        renderer.EndFrame();
    });
}

void GameBoot::Start(GamePlatform platform) {
    engine::Application& app = *application;
    const auto told = [&platform](const char* part) {
        if (platform.onStartPart) platform.onStartPart(part);
    };
    ProvideServices(platform.services);
    told("audio");
    if (platform.renderBackend) InstallDrawing(*platform.renderBackend);
    if (platform.pointer) {
        engine::InstallPointerSystems(app);
        engine::Input::Of(app).SetPointerSource(platform.pointer);
    }

    game::GameSettings::ConfigureBuild(save);
    app.scenes().AddScene(game::scenes::kLoadingSceneName, [](engine::Scene& scene) {
        game::scenes::BuildLoadingScene(scene, kGameScene);
    });
    // The builders hand over what they made; the programs reach the game through that.
    if (platform.view == GameView::Playable)
        app.scenes().AddScene(game::scenes::kGameSceneName, [this](engine::Scene& scene) {
            built = game::scenes::BuildPlayableGameScene(scene);
        });
    else
        app.scenes().AddScene(game::scenes::kGameSceneName, [this](engine::Scene& scene) {
            built = {};
            built.game = game::scenes::BuildGameScene(scene);
        });
    app.scenes().LoadScene(platform.first == FirstScene::Loading ? kLoadingScene : kGameScene);
    told("scene");
    // The loading scene warms the shaders up behind its own frames; a program that opens on
    // the game scene waits for them here, once, rather than in its first frames.
    if (frameRenderer && platform.first == FirstScene::Game) frameRenderer->WarmUp();
    told("shaders");
}

}  // namespace apps
