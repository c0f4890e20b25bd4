// The game in a window: the loading scene, then the game scene on the real save store, the
// mining site drawn with OpenGL ES 3.0 through GLFW, a camera rig over the first mine, sound
// through OpenAL (silent, with one line saying so, where there is no sound device) and the
// desktop's vibrator, which writes what it would have done to vibrations.jsonl.
//
//   mining_game [--data-dir DIR] [--no-save] [--width W] [--height H] [--mine N]
//               [--buy-all | --buy-first N]
//               [--screenshot FILE [--frames N] [--drag X0,Y0:X1,Y1] [--tap X,Y]
//               [--show-loading] [--show STATE]]
//
// With --screenshot it renders N frames of 1/60 s, writes frame N as a PNG and exits: that is
// how tests, and a person without a screen (under xvfb-run), look at it. --drag plays a finger
// dragged from one window point to another (pixels from the top left, as a person reads a
// picture) over the first half second; --tap a quick tap after it; both go through the same
// pointer systems as the mouse. --show puts the game in a state to look at: "events" (the tap
// bonus running, the gift counting down), "gift" (the gift ready to collect), "bonus" (a bonus
// caught, its reward showing), "welcome" (back after 8 hours with a tank that ran dry),
// "tax" (the tax due) or "tax-sheet" (the same with its sheet open), or a sheet open: "shop",
// "fuel", "settings"; it needs --no-save. The
// tool options start straight in the game scene.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "apps/GameBoot.h"
#include "apps/GameDataFolder.h"
#include "apps/SceneLookups.h"
#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/backends/GlfwWindow.h"
#include "engine/audio/backends/OpenAlAudio.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/input/backends/WindowPointerEvents.h"
#include "engine/platform/UserData.h"
#include "engine/platform/backends/DesktopLanguage.h"
#include "engine/platform/backends/DesktopLinkOpener.h"
#include "engine/platform/backends/DesktopServices.h"
#include "engine/platform/backends/DesktopVibrator.h"
#include "engine/platform/services/TableLocalization.h"
#include "engine/render/Screen.h"
#include "engine/render/backends/GlesRenderBackend.h"
#include "engine/storage/MemorySaveStore.h"
#include "engine/storage/backends/SqliteSaveStore.h"
#include "game/bonus/RandomBonus.h"
#include "game/bonus/RandomBonus_Visualize.h"
#include "game/economy/Equipment.h"
#include "game/scenes/SiteRecords.h"
#include "game/scenes/SiteWorld.h"
#include "game/time/OneTimeEvent.h"
#include "game/time/RepeatingEvent.h"
#include "game/time/TimeOutGame.h"
#include "game/ui/windows/UIWindow.h"
#include "game/world/SimpleFingerTutorial.h"

#include <stb/stb_image_write.h>

namespace {

struct Options {
    std::string dataDir;
    bool noSave = false;
    int width = 1280;
    int height = 720;
    int mine = 1;
    bool buyAll = false;
    int buyFirst = 0;
    bool showLoading = false;
    std::string screenshot;
    int frames = 30;
    int samples = 4;
    std::string drag;
    std::string tap;
    float pixelRatio = 1;
    std::string safeArea;
    std::string show;
};

// "X,Y" in window pixels from the top left, to screen pixels with y up.
bool ParsePoint(const std::string& text, int height, engine::Vector2& out) {
    float x = 0, y = 0;
    char comma = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%f %c %f %c", &x, &comma, &y, &extra) != 3 || comma != ',')
        return false;
    out = {x, static_cast<float>(height) - y};
    return true;
}

// The scripted finger of the screenshot mode: a drag, then a tap, each where asked.
std::shared_ptr<engine::ScriptedPointer> ScriptFinger(const Options& o, int height) {
    if (o.drag.empty() && o.tap.empty()) return nullptr;
    auto script = std::make_shared<engine::ScriptedPointer>();
    script->Wait(0.1);
    if (!o.drag.empty()) {
        const std::size_t colon = o.drag.find(':');
        engine::Vector2 from, to;
        if (colon == std::string::npos || !ParsePoint(o.drag.substr(0, colon), height, from) ||
            !ParsePoint(o.drag.substr(colon + 1), height, to))
            return nullptr;
        script->Press(from).DragTo(to, 0.5).Release().Wait(0.1);
    }
    if (!o.tap.empty()) {
        engine::Vector2 at;
        if (!ParsePoint(o.tap, height, at)) return nullptr;
        script->Tap(at, 0.05);
    }
    return script;
}

// The --show states, frame by frame: what a tester would otherwise wait minutes for.
void PlaceShownState(const std::string& show, int frame, const game::scenes::PlayableHandles& h) {
    const game::scenes::GameHandles& g = h.game;
    if (!g.built()) return;
    if (frame == 1 && !g.mines.empty() && !g.mines.front().equipment.empty()) {
        // The first mine and its first machine, and something to take a share of.
        g.mines.front().mine->Upgrade(false);
        g.mines.front().equipment.front()->Upgrade(false);
        g.money->Add(engine::BigInteger(12345) - g.money->GetCurrency());
    }
    if (show == "bonus") {
        game::RandomBonus* bonus = h.interaction.hud.randomBonus;
        if (!bonus) return;
        if (frame == 1) {
            bonus->bonusObjects.resize(1);  // the share of the money
            bonus->LaunchBonus();
        }
        if (frame == 80)
            if (auto* view = bonus->gameObject()
                                 .scene()
                                 .application()
                                 .FindObjectOfType<game::RandomBonus_Visualize>())
                view->PickUpBonus();
    }
    // "events": the tap bonus running and the gift counting down; "gift": the gift ready.
    if ((show == "events" || show == "gift") && frame == 1 && g.tapBonus)
        g.tapBonus->TimeCalculate(g.tapBonus->timeLeft);
    if (show == "gift" && frame == 1 && g.dailyGift)
        g.dailyGift->TimeCalculate(g.dailyGift->timeLeft);
    if ((show == "tax" || show == "tax-sheet") && frame == 1 && g.taxDue) g.taxDue->timeLeft = 1;
    if (show == "tax-sheet" && frame == 90 && h.interaction.hud.tax) h.interaction.hud.tax->Show();
    // A sheet open over the site, as its bar button opens it.
    const game::scenes::HudHandles& hud = h.interaction.hud;
    if (frame == 30)
        for (const auto& [name, window] : {std::pair{"shop", hud.shop}, std::pair{"fuel", hud.fuel},
                                           std::pair{"settings", hud.settings}})
            if (show == name && window) window->Show();
}

bool WritePng(const std::string& file, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
    return stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App cli{"Mining Tycoon in a window"};
    cli.add_option("--data-dir", o.dataDir, "where the save and the service logs live");
    cli.add_flag("--no-save", o.noSave, "play from the authored values; read and write nothing");
    cli.add_option("--width", o.width, "window width in pixels")->check(CLI::Range(64, 8192));
    cli.add_option("--height", o.height, "window height in pixels")->check(CLI::Range(64, 8192));
    const int mines = static_cast<int>(game::MineCount());
    cli.add_option("--mine", o.mine,
                   "the mine the camera starts over (1 to " + std::to_string(mines) + ")")
        ->check(CLI::Range(1, mines));
    cli.add_flag("--show-loading", o.showLoading,
                 "with --screenshot: start in the loading scene, as a player does");
    cli.add_flag("--buy-all", o.buyAll, "buy every mine and machine once (needs --no-save)");
    cli.add_option("--buy-first", o.buyFirst,
                   "buy the first N mines and machines, as a player would (needs --no-save)")
        ->check(CLI::Range(1, 1000));
    cli.add_option("--show", o.show,
                   "with --screenshot and --no-save: put the game in a state to look at")
        ->check(CLI::IsMember({"events", "gift", "bonus", "welcome", "tax", "tax-sheet", "shop",
                               "fuel", "settings"}));
    cli.add_option("--screenshot", o.screenshot, "render, write the last frame here, and exit");
    cli.add_option("--frames", o.frames, "frames to render before the screenshot")
        ->check(CLI::Range(1, 100000));
    cli.add_option("--samples", o.samples, "multisampling of the window: 0, 2, 4 or 8")
        ->check(CLI::IsMember({0, 2, 4, 8}));
    cli.add_option("--drag", o.drag, "with --screenshot: drag from X0,Y0 to X1,Y1 (window pixels)");
    cli.add_option("--tap", o.tap, "with --screenshot: tap at X,Y (window pixels) after any drag");
    cli.add_option("--pixel-ratio", o.pixelRatio, "screen pixels per CSS pixel, as a phone's")
        ->check(CLI::Range(0.5f, 4.0f));
    cli.add_option("--safe-area", o.safeArea,
                   "TOP,BOTTOM: a notched phone's unsafe margins, in window pixels");
    CLI11_PARSE(cli, argc, argv);
    if (!o.show.empty() && o.screenshot.empty()) {
        std::cerr << "mining_game: --show needs --screenshot\n";
        return 2;
    }
    if ((o.buyAll || o.buyFirst > 0 || !o.show.empty()) && !o.noSave) {
        std::cerr << "mining_game: --buy-all, --buy-first and --show would write to the save; "
                     "add --no-save\n";
        return 2;
    }
    const std::filesystem::path folder =
        o.dataDir.empty() ? engine::UserDataFolder(apps::kDataDirVariable, apps::kDataFolderName)
                          : std::filesystem::path(o.dataDir);
    if (!o.noSave) {
        if (const std::string problem = engine::PrepareWritableFolder(folder);
            !problem.empty() &&
            !std::filesystem::exists(engine::SqliteSaveStore::DefaultPath(folder))) {
            std::cerr << "mining_game: the data folder '" << folder.string()
                      << "' cannot hold a save: it " << problem << ".\n";
            return 1;
        }
    }
    const bool screenshot = !o.screenshot.empty();

    // A player starts in the loading scene; the tools (a screenshot, a camera placed over a
    // mine, everything bought) want the game scene from the first frame.
    const bool toolRun = (screenshot && !o.showLoading) || o.buyAll || o.buyFirst > 0 ||
                         o.mine != 1 || !o.show.empty();

    const std::filesystem::path saveFile = engine::SqliteSaveStore::DefaultPath(folder);
    apps::BootSettings settings;
    // A picture renders fixed frames of 1/60 s, however long each takes: its wall clock moves
    // with them, so the same frames see the same clock.
    settings.clock = screenshot ? apps::GameClock::Played : apps::GameClock::Device;
    settings.save = !o.noSave;
    // --no-save touches nothing on disk: settings and the tutorial, which ignore the save
    // switch, would otherwise be written to the player's own save.
    settings.makeStore = [&](engine::Log& log) -> std::shared_ptr<engine::SaveStore> {
        if (o.noSave) return std::make_shared<engine::MemorySaveStore>();
        return std::make_shared<engine::SqliteSaveStore>(saveFile, log);
    };
    apps::GameBoot boot(std::move(settings));
    engine::Application& app = boot.app();
    // A picture of the HUD's events wants the first-tap tutorial over.
    if (!o.show.empty()) app.store().SetString(game::SimpleFingerTutorial::kSaveKey, "TRUE");

    engine::WindowOptions windowOptions;
    windowOptions.width = o.width;
    windowOptions.height = o.height;
    windowOptions.resizable = !screenshot;
    // The backend multisamples the world in a buffer of its own and draws the interface after
    // the resolve: the window's buffer needs no samples.
    windowOptions.samples = 0;
    auto window = engine::GlfwWindow::Open(windowOptions, app.log());
    if (!window) return 1;
    engine::Screen::SetPixelRatio(o.pixelRatio);
    if (!o.safeArea.empty()) {
        float top = 0, bottom = 0;
        char comma = 0, extra = 0;
        if (std::sscanf(o.safeArea.c_str(), "%f %c %f %c", &top, &comma, &bottom, &extra) != 3 ||
            comma != ',' || top < 0 || bottom < 0) {
            std::cerr << "mining_game: --safe-area takes TOP,BOTTOM in pixels\n";
            return 2;
        }
        engine::Screen::SetSafeAreaInsets({0, 0, top, bottom});
    }
    app.log().Info(std::string("mining_game: ") + engine::GlesRenderBackend::VersionString());
    engine::GlesRenderBackend backend(app.log(), o.samples);

    apps::GamePlatform platform;
    platform.renderBackend = &backend;
    platform.pointer = std::make_shared<engine::WindowPointerEvents>(window->Pointer());
    if (screenshot && (!o.drag.empty() || !o.tap.empty())) {
        platform.pointer = ScriptFinger(o, window->height());
        if (!platform.pointer) {
            std::cerr << "mining_game: --drag takes X0,Y0:X1,Y1 and --tap X,Y\n";
            return 2;
        }
    }
    const engine::ServiceLogs logs = o.noSave ? engine::ServiceLogs() : engine::ServiceLogs(folder);
    engine::Clock& clock = boot.clock();
    apps::DeviceServices& services = platform.services;
    services.analytics = std::make_shared<engine::DesktopAnalytics>(logs, app.log(), clock);
    services.appEvents = std::make_shared<engine::DesktopAppEvents>(logs, app.log(), clock);
    services.notifications = std::make_shared<engine::DesktopNotifications>(logs, app.log(), clock);
    services.linkOpener = std::make_shared<engine::DesktopLinkOpener>(app.log());
    services.localization = std::make_shared<engine::TableLocalization>(engine::DesktopLanguage());
    services.vibrator = std::make_shared<engine::DesktopVibrator>(logs, app.log(), clock);
    services.openAudio = [](engine::Log& log) { return engine::OpenAlAudio::Open(log); };
    platform.first = toolRun ? apps::FirstScene::Game : apps::FirstScene::Loading;
    // Back after eight hours: the clock's last moment is already stored.
    if (o.show == "welcome")
        app.store().SetString(game::TimeOutGame::kSaveKey,
                              std::to_string(clock.NowTicks() - 8LL * 3600 * 10'000'000));
    boot.Start(std::move(platform));
    game::PlaceCameraOverMine(boot.scene().site, static_cast<std::size_t>(o.mine - 1));

    constexpr double kFrame = 1.0 / 60.0;
    const engine::BigInteger gift = engine::BigInteger::Pow(10, 30);
    if (screenshot) {
        std::vector<std::uint8_t> pixels;
        for (int frame = 1; frame <= o.frames && !app.IsQuitting(); ++frame) {
            window->PollEvents(app);
            boot.playedClock()->Play(kFrame);
            app.Step(kFrame);
            if (frame == 1 && (o.buyAll || o.buyFirst > 0))
                apps::BuyEverything(boot.scene(), gift, o.buyAll ? -1 : o.buyFirst);
            if (!o.show.empty()) PlaceShownState(o.show, frame, boot.scene());
            // The frame has been drawn but not shown yet: read it before the swap.
            if (frame == o.frames && !backend.ReadPixels(window->width(), window->height(), pixels))
                return 1;
            window->SwapBuffers();
        }
        if (pixels.empty() || !WritePng(o.screenshot, window->width(), window->height(), pixels)) {
            std::cerr << "mining_game: could not write " << o.screenshot << "\n";
            return 1;
        }
        const engine::RenderStats& s = boot.renderer()->LastFrame();
        std::cout << "screenshot: " << o.screenshot << " (" << window->width() << "x"
                  << window->height() << ", frame " << o.frames << ")\n"
                  << "renderers " << s.renderers << ", culled " << s.culled << ", instances "
                  << s.instances << ", world draw calls " << s.batches << "\n";
        app.Quit();
        return 0;
    }

    if (o.buyAll || o.buyFirst > 0) {
        app.Step(0);
        apps::BuyEverything(boot.scene(), gift, o.buyAll ? -1 : o.buyFirst);
    }
    app.SetTargetFrameRate(60);
    engine::SteadyPacer pacer;
    engine::RunFrameLoop(app, pacer, [&] {
        window->SwapBuffers();
        window->PollEvents(app);
        return !window->CloseRequested();
    });
    app.Quit();
    return 0;
}
