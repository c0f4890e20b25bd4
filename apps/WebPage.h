#pragma once

#include <memory>

#include "apps/GameBoot.h"
#include "engine/app/backends/WebHost.h"
#include "engine/platform/Clock.h"
#include "engine/render/backends/GlesRenderBackend.h"
#include "engine/storage/backends/WebSaveStore.h"

namespace apps {

// Everything the page's game holds; it lives as long as the page.
struct WebPage {
    std::unique_ptr<GameBoot> boot;
    std::shared_ptr<engine::WebSaveStore> store;
    std::unique_ptr<engine::WebHost> host;
    std::unique_ptr<engine::GlesRenderBackend> backend;
    bool noticeShown = false;
    bool gameShown = false;  // the game scene has replaced the loading scene
};

// The two things a build of the page chooses. The players' build (WebPlayerBuild.cpp) gives
// the device's clock and adds nothing; the browser test's build (tests/web/WebTestHook.cpp)
// gives a clock it can move and hooks itself in, so none of its exports ship.

// The page's wall clock.
std::shared_ptr<engine::Clock> MakePageClock();
// Called once, when the game runs and before its first frame.
void OnPageReady(WebPage& page);

}  // namespace apps
