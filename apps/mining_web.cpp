// The game in a browser page: the playable game scene (the world you tap, the scroll camera,
// the overlay) on the page's local storage, drawn with WebGL 2 through the same OpenGL ES 3.0
// backend as the desktop's, touch and mouse through the engine's pointer systems, Web Audio,
// and the browser's device services. web/index.html loads it; the browser's animation frames
// tick it, and main() returns once the first frame is scheduled.
//
// The browser test plays a build of its own (mining_web_test), which adds its hook through
// apps/WebPage.h; this one exports only what the page needs.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "apps/GameBoot.h"
#include "apps/WebPage.h"
#include "engine/app/Application.h"
#include "engine/app/backends/WebHost.h"
#include "engine/audio/DeferredAudio.h"
#include "engine/audio/backends/OpenAlAudio.h"
#include "engine/platform/backends/WebServices.h"
#include "engine/platform/services/LocaleLanguage.h"
#include "engine/platform/services/TableLocalization.h"
#include "engine/render/backends/GlesRenderBackend.h"
#include "engine/scene/Scene.h"
#include "engine/storage/backends/LocalStorageArea.h"
#include "engine/storage/backends/WebLocksSaveLock.h"
#include "engine/storage/backends/WebSaveStore.h"
#include "game/scenes/GameScene.h"

namespace {

// clang-format off
// This tab's id, kept in session storage so a reload of the same tab keeps it. A duplicated
// tab (or one opened from this page) starts with a copy of that storage, so the id is taken
// out of it while the page runs and put back as it goes: a copy made meanwhile has none and
// makes its own, and only a reload finds it again.
EM_JS(char*, mt_web_tab_id, (), {
    var key = "mining-tycoon/tab";
    var id = "";
    try {
        id = window.sessionStorage.getItem(key) || "";
        window.sessionStorage.removeItem(key);
    } catch (e) {
        // No session storage: a new id at every load.
    }
    if (!id) id = Date.now().toString(36) + "-" + Math.random().toString(36).slice(2, 10);
    window.addEventListener("pagehide", function() {
        try { window.sessionStorage.setItem(key, id); } catch (e) {}
    });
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

apps::WebPage* page = nullptr;

void ShowNoticeOnce() {
    if (page->noticeShown || !page->store || page->store->Notice().empty()) return;
    page->noticeShown = true;
    mt_web_show_notice(page->store->Notice().c_str());
}

bool IsGameScene() {
    const engine::Scene* scene = page->boot->app().scenes().GetActiveScene();
    return scene && scene->name() == game::scenes::kGameSceneName;
}

}  // namespace

int main() {
    mt_web_mark("main", -1);
    page = new apps::WebPage();
    apps::BootSettings settings;
    settings.deviceClock = apps::MakePageClock();
    settings.makeStore = [](engine::Log& log) {
        // The log reaches the console from here on (the boot turned its echo on before this),
        // so what the store finds at opening (a damaged value, a full storage) is seen there.
        engine::WebSaveStoreOptions options;
        options.tabId = TabId();
        // Where the browser has Web Locks they decide which tab saves; elsewhere the
        // heartbeat record under options.lockKey does.
        if (engine::WebLocksSaveLock::Available())
            options.lock = std::make_shared<engine::WebLocksSaveLock>();
        page->store = std::make_shared<engine::WebSaveStore>(
            std::make_shared<engine::LocalStorageArea>(), options, log, emscripten_date_now());
        return page->store;
    };
    page->boot = std::make_unique<apps::GameBoot>(std::move(settings));
    engine::Application& app = page->boot->app();
    engine::Clock& clock = page->boot->clock();

    page->host = engine::WebHost::Open(app, {});
    if (!page->host) return 1;
    mt_web_mark("host", -1);
    // The browser's GPU process finishes making the context and compiles what the loading
    // scene's first frame draws with while the scene is built; the loading scene warms the
    // rest up behind its frames.
    page->backend = std::make_unique<engine::GlesRenderBackend>(app.log());
    page->backend->StartWarmUp({engine::ShaderProgram::Overlay, engine::ShaderProgram::Sky});

    apps::GamePlatform platform;
    platform.renderBackend = page->backend.get();
    platform.pointer = page->host->Pointer();
    apps::DeviceServices& services = platform.services;
    services.analytics = std::make_shared<engine::WebAnalytics>(clock);
    services.appEvents = std::make_shared<engine::WebAppEvents>(clock);
    services.notifications = std::make_shared<engine::WebNotifications>(app.log(), clock);
    services.linkOpener = std::make_shared<engine::WebLinkOpener>(app.log());
    services.localization =
        std::make_shared<engine::TableLocalization>(engine::LanguageOfLocale(BrowserLanguage()));
    services.vibrator = std::make_shared<engine::WebVibrator>();
    // The AudioContext is made at the player's first gesture, the first moment it may play,
    // and not in the page's start; the ambient sound that started with the scene is heard
    // from then on.
    services.openAudio = [](engine::Log& log) {
        auto audio = std::make_shared<engine::DeferredAudio>();
        engine::OpenAlAudio::OpenAtFirstGesture(
            log, [audio](std::shared_ptr<engine::OpenAlAudio> device) { audio->Attach(device); });
        return audio;
    };
    platform.onStartPart = [](const char* part) { mt_web_mark(part, -1); };
    page->boot->Start(std::move(platform));
    app.log().Info(std::string("mining_web: ") + engine::GlesRenderBackend::VersionString());
    ShowNoticeOnce();

    page->host->everySecond = [] {
        if (page->store) page->store->Heartbeat(emscripten_date_now());
        ShowNoticeOnce();
    };
    page->host->onShown = [] {
        if (page->store) page->store->Heartbeat(emscripten_date_now());
        ShowNoticeOnce();
    };
    page->host->onQuit = [] {
        if (page->store) page->store->Release();
    };
    page->host->afterFrame = [] {
        if (page->host->frames() == 1) {
            mt_web_mark("firstFrameCpuMs", page->host->TakeMeanFrameMilliseconds());
            mt_web_first_frame();
        }
        if (!page->gameShown && IsGameScene()) {
            page->gameShown = true;
            mt_web_mark("game", -1);
            mt_web_game_shown();
        }
    };
    apps::OnPageReady(*page);
    page->host->Run();
    return 0;
}
