// The game in a browser page: the game scene on the page's local storage, the mining site drawn
// with WebGL 2 through the same OpenGL ES 3.0 backend as the desktop's, touch and mouse, Web
// Audio, and the browser's device services. web/index.html loads it; the browser's animation
// frames drive it, and main() returns once the first frame is scheduled.
//
// With "?test" in the page's address the page also exposes window.miningTest (web/game.js),
// which reads the game through the mt_test_* functions below and can move its clock.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <memory>
#include <string>

#include "apps/SiteControls.h"
#include "engine/app/Application.h"
#include "engine/app/backends/WebHost.h"
#include "engine/audio/backends/OpenAlAudio.h"
#include "engine/input/Input.h"
#include "engine/input/PointerSystems.h"
#include "engine/platform/backends/WebServices.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/backends/GlesRenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/backends/LocalStorageArea.h"
#include "engine/storage/backends/WebSaveStore.h"
#include "game/core/GameSettings.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/Currency.h"
#include "game/economy/Equipment.h"
#include "game/economy/FuelSystem.h"
#include "game/scenes/GameScene.h"
#include "game/world/PurchaseView.h"
#include "game/world/SiteLayout.h"

namespace {

// The device's local time, moved on by what a test asks for (the time a phone spends away).
class WebClock final : public engine::Clock {
public:
    std::int64_t NowTicks() override { return system.NowTicks() + shift; }
    void MoveSeconds(double seconds) {
        shift += static_cast<std::int64_t>(seconds * kTicksPerSecond);
    }

private:
    engine::SystemClock system;
    std::int64_t shift = 0;
};

// clang-format off
// This tab's id: kept in session storage, so a reload of the same tab keeps it.
EM_JS(char*, mt_web_tab_id, (), {
    var id = "";
    try {
        id = window.sessionStorage.getItem("mining-tycoon/tab") || "";
        if (!id) {
            id = Date.now().toString(36) + "-" + Math.random().toString(36).slice(2, 10);
            window.sessionStorage.setItem("mining-tycoon/tab", id);
        }
    } catch (e) {
        id = "tab-" + Math.random().toString(36).slice(2, 10);
    }
    var size = lengthBytesUTF8(id) + 1;
    var text = _malloc(size);
    stringToUTF8(id, text, size);
    return text;
});

EM_JS(void, mt_web_show_notice, (const char* text), {
    if (Module.showNotice) Module.showNotice(UTF8ToString(text));
});

EM_JS(void, mt_web_first_frame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});
// clang-format on

std::string TabId() {
    char* text = mt_web_tab_id();
    std::string id(text);
    free(text);
    return id;
}

// Everything the page's game holds; it lives as long as the page.
struct WebGame {
    std::shared_ptr<WebClock> clock = std::make_shared<WebClock>();
    std::shared_ptr<engine::WebSaveStore> store;
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::WebHost> host;
    std::unique_ptr<engine::GlesRenderBackend> backend;
    std::unique_ptr<engine::Renderer> renderer;
    bool noticeShown = false;
    int frames = 0;
    // The CPU time of the recent frames (their Step), for the page's frame-cost figure.
    double frameMsTotal = 0;
    int frameMsCount = 0;
    std::string text;  // what the last mt_test_* call returned

    void ShowNoticeOnce() {
        if (noticeShown || !store || store->Notice().empty()) return;
        noticeShown = true;
        mt_web_show_notice(store->Notice().c_str());
    }
};

WebGame* web = nullptr;

void Frame(double seconds) {
    const double began = emscripten_get_now();
    web->app->Step(seconds);
    const double spent = emscripten_get_now() - began;
    web->frameMsTotal += spent;
    ++web->frameMsCount;
    if (++web->frames == 1) mt_web_first_frame();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* mt_test_money() {
    auto* money = web->app->FindObjectOfType<game::Currency>();
    web->text = money ? money->GetCurrency().ToString() : "";
    return web->text.c_str();
}

// What is left in the tank: each unit burnt became one unit of money.
EMSCRIPTEN_KEEPALIVE const char* mt_test_fuel() {
    auto* fuel = web->app->FindObjectOfType<game::FuelSystem>();
    web->text = fuel ? fuel->GetFuel().ToString() : "";
    return web->text.c_str();
}

EMSCRIPTEN_KEEPALIVE int mt_test_frames() {
    return web->frames;
}

// The bought machines with the screen point of each one's body, in CSS pixels from the
// canvas's top left, as JSON.
EMSCRIPTEN_KEEPALIVE const char* mt_test_machines() {
    std::string json = "[";
    const engine::Camera* camera = engine::Camera::main();
    const double ratio = web->host->pixelRatio();
    for (game::PurchaseView* view : web->app->FindObjectsOfType<game::PurchaseView>()) {
        auto* equipment = dynamic_cast<game::Equipment*>(view->buyable.get());
        engine::GameObject* body = view->body.get();
        if (!camera || !equipment || !body || !equipment->IsPurchased()) continue;
        const engine::Vector3 at = camera->WorldToScreenPoint(body->transform().position());
        if (at.z <= 0) continue;
        if (json.size() > 1) json += ",";
        json += "{\"name\":\"" + equipment->buyableObjectName +
                "\",\"x\":" + std::to_string(at.x / ratio) +
                ",\"y\":" + std::to_string((web->host->height() - at.y) / ratio) + "}";
    }
    web->text = json + "]";
    return web->text.c_str();
}

// Buys (or upgrades) the named mine or machine with money, as its shop panel's button would.
EMSCRIPTEN_KEEPALIVE int mt_test_buy(const char* name) {
    for (game::BuyableObject* object : web->app->FindObjectsOfType<game::BuyableObject>())
        if (object->buyableObjectName == name) return object->Upgrade(false) ? 1 : 0;
    return 0;
}

EMSCRIPTEN_KEEPALIVE double mt_test_camera_x() {
    const engine::Camera* camera = engine::Camera::main();
    return camera ? camera->transform().position().x : 0;
}

EMSCRIPTEN_KEEPALIVE void mt_test_move_clock(double seconds) {
    web->clock->MoveSeconds(seconds);
}

EMSCRIPTEN_KEEPALIVE const char* mt_test_save_status() {
    using S = engine::WebSaveStore::Status;
    const S status = web->store ? web->store->GetStatus() : S::InMemory;
    web->text = status == S::Kept ? "kept" : status == S::OpenElsewhere ? "elsewhere" : "memory";
    return web->text.c_str();
}

// The mean CPU milliseconds of a frame since the last call.
EMSCRIPTEN_KEEPALIVE double mt_test_frame_ms() {
    const double mean = web->frameMsCount ? web->frameMsTotal / web->frameMsCount : 0;
    web->frameMsTotal = 0;
    web->frameMsCount = 0;
    return mean;
}

EMSCRIPTEN_KEEPALIVE void mt_open_link(const char* url) {
    engine::OpenWebLink(url);
}

}  // extern "C"

int main() {
    web = new WebGame();
    engine::ApplicationServices services;
    services.clock = web->clock;
    services.makeStore = [](engine::Log& log) {
        engine::WebSaveStoreOptions options;
        options.tabId = TabId();
        web->store = std::make_shared<engine::WebSaveStore>(
            std::make_shared<engine::LocalStorageArea>(), options, log, emscripten_date_now());
        return web->store;
    };
    web->app = std::make_unique<engine::Application>(services);
    engine::Application& app = *web->app;
    app.log().SetEcho(true);

    web->host = engine::WebHost::Open(app, {});
    if (!web->host) return 1;
    app.log().Info(std::string("mining_web: ") + engine::GlesRenderBackend::VersionString());
    web->backend = std::make_unique<engine::GlesRenderBackend>(app.log());
    web->renderer = std::make_unique<engine::Renderer>(*web->backend);
    web->renderer->WarmUp();
    app.renderPhase = [] { web->renderer->Render(); };
    engine::Input::Of(app).SetPointerSource(web->host->Pointer());
    engine::InstallPointerSystems(app);

    // The AudioContext stays suspended until the player's first gesture; emscripten resumes it
    // then, and the ambient sound that started with the scene is heard from that moment.
    if (auto audio = engine::OpenAlAudio::Open(app.log())) app.Provide<engine::AudioBackend>(audio);
    app.Provide<engine::VibratorService>(std::make_shared<engine::WebVibrator>());
    app.Provide<engine::AnalyticsService>(std::make_shared<engine::WebAnalytics>(*web->clock));
    app.Provide<engine::AppEventsService>(std::make_shared<engine::WebAppEvents>(*web->clock));
    app.Provide<engine::LocalNotificationService>(
        std::make_shared<engine::WebNotifications>(app.log(), *web->clock));

    game::GameSettings::ConfigureBuild(true);
    app.scenes().AddScene(game::scenes::kGameSceneName, [](engine::Scene& scene) {
        game::scenes::BuildGameScene(scene);
        game::BuildSiteWorld(scene);
    });
    app.scenes().LoadScene(0);
    apps::InstallSiteControls(app);
    web->ShowNoticeOnce();

    web->host->everySecond = [] {
        if (web->store) web->store->Heartbeat(emscripten_date_now());
        web->ShowNoticeOnce();
    };
    web->host->onShown = [] {
        if (web->store) web->store->Heartbeat(emscripten_date_now());
        web->ShowNoticeOnce();
    };
    web->host->onQuit = [] {
        if (web->store) web->store->Release();
    };
    web->host->Run(Frame);
    return 0;
}
