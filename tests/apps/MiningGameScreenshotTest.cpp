// Runs the desktop program under Xvfb, as CI does, and checks its picture where the bought
// machines stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/storage/backends/SqliteSaveStore.h"
#include "game/economy/Equipment.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SiteScene.h"
#include "game/world/PurchaseView.h"
#include "game/world/SiteLayout.h"
#include "game/world/SiteModels.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

using testing_support::Hue;
using testing_support::HueDistance;
using testing_support::Picture;
using testing_support::Rgb;
using testing_support::Saturation;

namespace {

// What the player has bought in the save both the program and the test load.
void WriteSave(engine::SaveStore& store) {
    // The wash plant gets no key here, which is what leaves a machine not bought for the last
    // count of the test.
    store.SetString("Mine1_Quarry_Purchased", "TRUE");
    store.SetInt("Mine1_Excavator_LVL", 2);
    store.SetInt("Mine1_Dumper_LVL", 1);
}

}  // namespace

// One save feeds two worlds. The program draws the first and saves a picture; the second is built
// in this process and tells, through its camera, which pixel each machine falls on and whether it
// counts as bought. The picture is then sampled at those pixels.
TEST(MiningGameScreenshot, TheBoughtMachinesShowTheirColoursWhereTheCameraPutsThem) {
#ifndef MT_PROGRAM_mining_game
    GTEST_SKIP() << "mining_game was not built (no GLFW or GLES development files)";
#else
    if (!testing_support::HaveXvfbRun())
        GTEST_SKIP() << "xvfb-run is not installed: no screen to render on";
    const fs::path folder = fs::path(MT_SCREENSHOT_DIR);
    const fs::path data = folder / "data";
    const fs::path png = folder / "site.png";
    // An earlier run's save could change what is bought, so the data folder starts empty.
    fs::remove_all(data);
    fs::create_directories(data);
    // With the old picture gone, a program that writes none fails at the load below instead of
    // passing on a stale file.
    fs::remove(png);
    {
        // The enclosing braces end the store's life before the program opens the same save.db.
        engine::Log log;
        engine::SqliteSaveStore store(data / "save.db", log);
        WriteSave(store);
    }
    ASSERT_EQ(
        testing_support::RunUnderXvfb(
            MT_PROGRAM_mining_game, "--data-dir \"" + data.string() + "\" --screenshot \"" +
                                        png.string() + "\" --frames 20 --width 1280 --height 720"),
        0)
        << "the program failed";
    Picture picture;
    ASSERT_TRUE(picture.Load(png.string())) << "no PNG at " << png;
    std::cout << "picture " << png.string() << ": " << picture.width << "x" << picture.height
              << "\n";

    // The same scene in this process, on the same save, to ask the camera where things are.
    testing_support::WorldProcess process;
    // The save has to be in the store before the world is built on it.
    WriteSave(*process.store);
    testing_support::TestWorld world(game::scenes::BuildGameSceneWithSite, process);
    // The camera projects for this screen size, so it must match the picture or the points would
    // land on the wrong pixels.
    engine::Screen::SetSize(picture.width, picture.height);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);

    int bought = 0;
    int notBought = 0;
    for (const game::PurchaseView* view : world.app().FindObjectsOfType<game::PurchaseView>()) {
        const auto* piece = dynamic_cast<const game::Equipment*>(view->buyable.get());
        if (!piece || !view->body) continue;
        const engine::Vector3 at = view->body->transform().position();
        const engine::Vector3 screen = camera->WorldToScreenPoint(at);
        // A depth of zero or less lies behind the camera, and the 8-pixel margin keeps samples off
        // the picture's edge. A bought machine skipped here is not counted, so the count of two
        // below would fail.
        if (screen.z <= 0 || screen.x < 8 || screen.y < 8 || screen.x > picture.width - 8 ||
            screen.y > picture.height - 8)
            continue;
        const Rgb seen = picture.Around(screen.x, screen.y);
        const bool shown = view->state() == game::PurchaseView::State::Shown;
        std::cout << piece->buyableObjectName << " (" << (shown ? "bought" : "not bought")
                  << "): world (" << at.x << ", " << at.y << ", " << at.z << ") -> screen ("
                  << screen.x << ", " << screen.y << ") rgb(" << seen.r << ", " << seen.g << ", "
                  << seen.b << ")\n";
        if (shown) {
            ++bought;
            // The body's own paint, lit: the same hue, still saturated.
            const auto& parts = game::SiteModels::EquipmentParts(piece->eqType);
            const auto body = std::find_if(parts.begin(), parts.end(), [](const auto& p) {
                return std::string(p.name) == "Body";
            });
            const engine::Color paint = game::SiteModels::PaintColor(body->paint);
            const Rgb expected{paint.r, paint.g, paint.b};
            // Saturation is checked beside hue because the hue of a near-grey pixel means little.
            // Hue is compared rather than the full colour since light changes the brightness of
            // paint far more than its hue.
            EXPECT_GT(Saturation(seen), 0.45f) << piece->buyableObjectName << ": not ground or sky";
            EXPECT_LT(HueDistance(Hue(seen), Hue(expected)), 25.0f) << piece->buyableObjectName;
        } else {
            ++notBought;
            // The limits of 0.4 here and 0.45 above do not overlap, so no pixel can pass as both
            // bought and not bought.
            EXPECT_LT(Saturation(seen), 0.4f)
                << piece->buyableObjectName << ": no machine colour where nothing is bought";
        }
    }
    // These counts keep the loop from passing without having looked at a machine.
    EXPECT_EQ(bought, 2) << "the excavator and the dumper";
    EXPECT_GE(notBought, 1) << "the wash plant's ghost";

    // The ground in front of the machines is ground: pale and unsaturated.
    const engine::Vector3 ground =
        camera->WorldToScreenPoint(game::MinePosition(0) + engine::Vector3{0, 0, -2.5f});
    // The point lies 2.5 units along negative z from the mine's own position.
    const Rgb floor = picture.Around(ground.x, ground.y, 5);
    std::cout << "ground -> screen (" << ground.x << ", " << ground.y << ") rgb(" << floor.r << ", "
              << floor.g << ", " << floor.b << ")\n";
    EXPECT_LT(Saturation(floor), 0.3f);
#endif
}
