// The game in a browser page: the playable game scene (the world you tap, the scroll camera,
// the overlay) on the page's local storage, drawn with WebGL 2 through the same OpenGL ES 3.0
// backend as the desktop's, touch and mouse through the engine's pointer systems, Web Audio,
// and the browser's device services. web/index.html loads it; the browser's animation frames
// tick it, and main() returns once the first frame is scheduled.
//
// With "?test" in the page's address the page also exposes window.miningTest (web/game.js),
// which reads the game through the mt_test_* functions below and can move its clock.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/app/backends/WebHost.h"
#include "engine/audio/backends/OpenAlAudio.h"
#include "engine/input/Input.h"
#include "engine/input/PointerSystems.h"
#include "engine/platform/backends/WebServices.h"
#include "engine/platform/services/LocaleLanguage.h"
#include "engine/platform/services/TableLocalization.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/backends/GlesRenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/backends/LocalStorageArea.h"
#include "engine/storage/backends/WebSaveStore.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/ScrollCamera.h"
#include "game/core/GameSettings.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/Currency.h"
#include "game/economy/Equipment.h"
#include "game/economy/FuelSystem.h"
#include "game/loading/LoadingScene.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SiteInteraction.h"
#include "game/world/EquipmentInWorld.h"
#include "game/world/MoneyCounter.h"
#include "game/world/ProfitMessageText.h"
#include "game/world/PurchaseView.h"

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

EM_JS(void, mt_web_game_shown, (), {
    if (Module.onGameShown) Module.onGameShown();
});

// The browser's language ("de-DE"), or "" when it tells none.
EM_JS(char*, mt_web_language, (), {
    var language = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    var size = lengthBytesUTF8(language) + 1;
    var text = _malloc(size);
    stringToUTF8(language, text, size);
    return text;
});

// The browser's side of the sound, for the test hook: the AudioContext's state and how many of
// its sources are playing, as JSON.
EM_JS(char*, mt_web_audio_status, (), {
    var state = "none";
    var playing = 0;
    for (var id in AL.contexts) {
        var context = AL.contexts[id];
        state = context.audioCtx.state;
        for (var s in context.sources)
            if (context.sources[s].state === 0x1012 /* AL_PLAYING */) ++playing;
    }
    var json = JSON.stringify({ state: state, playing: playing });
    var size = lengthBytesUTF8(json) + 1;
    var text = _malloc(size);
    stringToUTF8(json, text, size);
    return text;
});

// When each part of the page's start ended, in ms since the navigation began, for the page's
// load figures; `value` other than a negative number is recorded instead of the time.
EM_JS(void, mt_web_mark, (const char* name, double value), {
    var marks = Module.loadMarks = Module.loadMarks || {};
    marks[UTF8ToString(name)] = value >= 0 ? value : performance.now();
});
// clang-format on

std::string BrowserLanguage() {
    char* text = mt_web_language();
    std::string language(text);
    free(text);
    return language;
}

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
    engine::PhaseList::Registration worldDrawing;
    engine::PhaseList::Registration overlayDrawing;
    bool noticeShown = false;
    std::string text;        // what the last mt_test_* call returned
    bool gameShown = false;  // the game scene has replaced the loading scene

    void ShowNoticeOnce() {
        if (noticeShown || !store || store->Notice().empty()) return;
        noticeShown = true;
        mt_web_show_notice(store->Notice().c_str());
    }
};

WebGame* web = nullptr;

// Screen pixels (y up) to CSS pixels from the canvas's top left, as JSON fields.
std::string CssPoint(engine::Vector3 at) {
    const double ratio = web->host->pixelRatio();
    return "\"x\":" + std::to_string(at.x / ratio) +
           ",\"y\":" + std::to_string((web->host->height() - at.y) / ratio);
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

}  // namespace

bool IsGameScene() {
    const engine::Scene* scene = web->app->scenes().GetActiveScene();
    return scene && scene->name() == game::scenes::kGameSceneName;
}

extern "C" {

// Where the named interface element's centre is, in CSS pixels from the canvas's top left, as
// JSON; "null" while it is not shown.
EMSCRIPTEN_KEEPALIVE const char* mt_test_ui(const char* name) {
    web->text = "null";
    for (engine::RectTransform* rect : web->app->FindObjectsOfType<engine::RectTransform>()) {
        if (rect->gameObject().name() != name || !rect->gameObject().activeInHierarchy()) continue;
        const engine::Rect r = rect->ScreenRect();
        web->text = "{" + CssPoint({r.x + r.width / 2, r.y + r.height / 2, 0}) + "}";
        break;
    }
    return web->text.c_str();
}

// "Loading" or "Game": the scene the page shows.
EMSCRIPTEN_KEEPALIVE const char* mt_test_scene() {
    const engine::Scene* scene = web->app->scenes().GetActiveScene();
    web->text = scene ? scene->name() : "";
    return web->text.c_str();
}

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

EMSCRIPTEN_KEEPALIVE const char* mt_test_tank() {
    auto* fuel = web->app->FindObjectOfType<game::FuelSystem>();
    web->text = fuel ? fuel->GetTankSize().ToString() : "";
    return web->text.c_str();
}

// Seconds of game time since the page started.
EMSCRIPTEN_KEEPALIVE double mt_test_play_seconds() {
    return engine::Time::time();
}

EMSCRIPTEN_KEEPALIVE int mt_test_frames() {
    return web->host->frames();
}

// The bought machines that the world answers taps on (each with its EquipmentInWorld): the
// screen point of each one's body in CSS pixels from the canvas's top left, and what one tap
// of it pays, as JSON.
EMSCRIPTEN_KEEPALIVE const char* mt_test_machines() {
    std::string json = "[";
    const engine::Camera* camera = engine::Camera::main();
    for (game::EquipmentInWorld* world : web->app->FindObjectsOfType<game::EquipmentInWorld>()) {
        game::Equipment* equipment = world->equipment.get();
        auto* view = world->gameObject().GetComponent<game::PurchaseView>();
        engine::GameObject* body = view ? view->body.get() : nullptr;
        if (!camera || !equipment || !body || !equipment->IsPurchased()) continue;
        const engine::Vector3 at = camera->WorldToScreenPoint(body->transform().position());
        if (at.z <= 0) continue;
        if (json.size() > 1) json += ",";
        json += "{\"name\":" + Quoted(equipment->buyableObjectName) + "," + CssPoint(at) +
                ",\"profit\":\"" + equipment->GetProfit().ToString() + "\"}";
    }
    web->text = json + "]";
    return web->text.c_str();
}

// The profit texts flying on the overlay now, as JSON: what each says and where it is.
EMSCRIPTEN_KEEPALIVE const char* mt_test_profit_messages() {
    std::string json = "[";
    for (game::ProfitMessageText* message :
         web->app->FindObjectsOfType<game::ProfitMessageText>()) {
        const engine::Text* label = message->textLabel.get();
        if (!label || !message->gameObject().activeInHierarchy()) continue;
        if (json.size() > 1) json += ",";
        json += "{\"text\":" + Quoted(label->text()) + "}";
    }
    web->text = json + "]";
    return web->text.c_str();
}

// What the overlay's money counter shows.
EMSCRIPTEN_KEEPALIVE const char* mt_test_money_counter() {
    auto* counter = web->app->FindObjectOfType<game::MoneyCounter>();
    const engine::Text* label = counter ? counter->label.get() : nullptr;
    web->text = label ? label->text() : "";
    return web->text.c_str();
}

// Buys (or upgrades) the named mine or machine with money, as its shop panel's button would.
EMSCRIPTEN_KEEPALIVE int mt_test_buy(const char* name) {
    for (game::BuyableObject* object : web->app->FindObjectsOfType<game::BuyableObject>())
        if (object->buyableObjectName == name) return object->Upgrade(false) ? 1 : 0;
    return 0;
}

// Fills the tank, as the shop's free fill does.
EMSCRIPTEN_KEEPALIVE void mt_test_fill_tank() {
    if (auto* fuel = web->app->FindObjectOfType<game::FuelSystem>()) fuel->CompleteFill(true);
}

EMSCRIPTEN_KEEPALIVE double mt_test_camera_x() {
    const engine::Camera* camera = engine::Camera::main();
    return camera ? camera->transform().position().x : 0;
}

// The scroll camera as JSON: where its rig stands, its limits and whether a scroll is on.
EMSCRIPTEN_KEEPALIVE const char* mt_test_scroll() {
    const game::ScrollCamera* scroll = game::ScrollCamera::Instance();
    const engine::GameObject* rig = scroll ? scroll->cameraTransform.get() : nullptr;
    if (!rig) {
        web->text = "null";
        return web->text.c_str();
    }
    web->text = "{\"x\":" + std::to_string(rig->transform().position().x) +
                ",\"left\":" + std::to_string(scroll->leftBarrier) +
                ",\"right\":" + std::to_string(scroll->rightBarrier) +
                ",\"inScroll\":" + (scroll->IsInScroll() ? "true" : "false") + "}";
    return web->text.c_str();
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

EMSCRIPTEN_KEEPALIVE const char* mt_test_audio() {
    char* status = mt_web_audio_status();
    web->text = status;
    free(status);
    return web->text.c_str();
}

// The mean CPU milliseconds of a frame since the last call.
EMSCRIPTEN_KEEPALIVE double mt_test_frame_ms() {
    return web->host->TakeMeanFrameMilliseconds();
}

EMSCRIPTEN_KEEPALIVE void mt_open_link(const char* url) {
    engine::OpenWebLink(url);
}

}  // extern "C"

int main() {
    mt_web_mark("main", -1);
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
    mt_web_mark("host", -1);
    // The browser's GPU process finishes making the context and compiles the shaders while
    // the scene is built: nothing here waits on it until WarmUp.
    web->backend = std::make_unique<engine::GlesRenderBackend>(app.log());
    web->backend->StartWarmUp();
    web->renderer = std::make_unique<engine::Renderer>(*web->backend);
    engine::InstallPointerSystems(app);
    engine::Input::Of(app).SetPointerSource(web->host->Pointer());

    // The AudioContext stays suspended until the player's first gesture; emscripten resumes it
    // then, and the ambient sound that started with the scene is heard from that moment.
    if (auto audio = engine::OpenAlAudio::Open(app.log())) app.Provide<engine::AudioBackend>(audio);
    mt_web_mark("audio", -1);
    app.Provide<engine::VibratorService>(std::make_shared<engine::WebVibrator>());
    app.Provide<engine::AnalyticsService>(std::make_shared<engine::WebAnalytics>(*web->clock));
    app.Provide<engine::AppEventsService>(std::make_shared<engine::WebAppEvents>(*web->clock));
    app.Provide<engine::LocalNotificationService>(
        std::make_shared<engine::WebNotifications>(app.log(), *web->clock));
    app.Provide<engine::LinkOpenerService>(std::make_shared<engine::WebLinkOpener>(app.log()));

    app.Provide<engine::LocalizationService>(
        std::make_shared<engine::TableLocalization>(engine::LanguageOfLocale(BrowserLanguage())));
    // The loading scene warms the shaders up through it; the backend lives as long as the page.
    app.Provide<engine::RenderBackend>(
        std::shared_ptr<engine::RenderBackend>(std::shared_ptr<void>(), web->backend.get()));

    game::GameSettings::ConfigureBuild(true);
    app.scenes().AddScene(game::scenes::kLoadingSceneName,
                          [](engine::Scene& scene) { game::scenes::BuildLoadingScene(scene, 1); });
    app.scenes().AddScene(game::scenes::kGameSceneName, game::scenes::BuildPlayableGameScene);
    app.scenes().LoadScene(0);
    mt_web_mark("scene", -1);
    web->renderer->WarmUp();
    mt_web_mark("shaders", -1);
    app.log().Info(std::string("mining_web: ") + engine::GlesRenderBackend::VersionString());
    // The world first, the interface over it.
    web->worldDrawing = app.renderSystems().Add(engine::phase::kWorld, [] {
        web->renderer->BeginFrame();
        web->renderer->RenderWorld();
    });
    web->overlayDrawing = app.renderSystems().Add(engine::phase::kOverlay, [] {
        web->renderer->RenderOverlay(engine::Overlay::Of(*web->app).Build());
        web->renderer->EndFrame();
    });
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
    web->host->afterFrame = [] {
        if (web->host->frames() == 1) {
            mt_web_mark("firstFrameCpuMs", web->host->TakeMeanFrameMilliseconds());
            mt_web_first_frame();
        }
        if (!web->gameShown && IsGameScene()) {
            web->gameShown = true;
            mt_web_mark("game", -1);
            mt_web_game_shown();
        }
    };
    web->host->Run();
    return 0;
}
