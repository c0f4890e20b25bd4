// Runs the desktop program under Xvfb, as CI does, and checks its picture where the bought
// machines stand. Regions and colours are compared with tolerances, never whole images:
// Mesa's software renderer and a GPU differ in their last bits.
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
#include "game/world/PurchaseView.h"
#include "game/world/SiteLayout.h"
#include "game/world/SiteModels.h"
#include "tests/support/TestWorld.h"

#include <stb/stb_image.h>

namespace fs = std::filesystem;

namespace {

// What the player has bought in the save both the program and the test load.
void WriteSave(engine::SaveStore& store) {
    store.SetString("Mine1_Quarry_Purchased", "TRUE");
    store.SetInt("Mine1_Excavator_LVL", 2);
    store.SetInt("Mine1_Dumper_LVL", 1);
}

bool HaveXvfbRun() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

struct Rgb {
    float r, g, b;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;  // RGBA, rows from the top

    // The mean colour of the square of side 2 * radius + 1 around a point given in engine
    // screen pixels (origin at the bottom left).
    Rgb Around(float x, float y, int radius = 3) const {
        const int cx = static_cast<int>(std::lround(x));
        const int cy = height - 1 - static_cast<int>(std::lround(y));
        float sum[3] = {};
        int count = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const int px = std::clamp(cx + dx, 0, width - 1);
                const int py = std::clamp(cy + dy, 0, height - 1);
                const unsigned char* p = &pixels[(static_cast<std::size_t>(py) * width + px) * 4];
                for (int c = 0; c < 3; ++c) sum[c] += p[c] / 255.0f;
                ++count;
            }
        return {sum[0] / count, sum[1] / count, sum[2] / count};
    }
};

float Saturation(Rgb c) {
    const float high = std::max({c.r, c.g, c.b});
    const float low = std::min({c.r, c.g, c.b});
    return high > 0 ? (high - low) / high : 0;
}

// Degrees round the colour wheel, 0 red, 60 yellow, 120 green, 240 blue.
float Hue(Rgb c) {
    const float high = std::max({c.r, c.g, c.b});
    const float low = std::min({c.r, c.g, c.b});
    const float d = high - low;
    if (d <= 0) return 0;
    float h;
    if (high == c.r)
        h = std::fmod((c.g - c.b) / d, 6.0f);
    else if (high == c.g)
        h = (c.b - c.r) / d + 2;
    else
        h = (c.r - c.g) / d + 4;
    h *= 60;
    return h < 0 ? h + 360 : h;
}

float HueDistance(float a, float b) {
    const float d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

}  // namespace

TEST(MiningGameScreenshot, TheBoughtMachinesShowTheirColoursWhereTheCameraPutsThem) {
#ifndef MT_PROGRAM_mining_game
    GTEST_SKIP() << "mining_game was not built (no GLFW or GLES development files)";
#else
    if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed: no screen to render on";
    const fs::path folder = fs::path(MT_SCREENSHOT_DIR);
    const fs::path data = folder / "data";
    const fs::path png = folder / "site.png";
    fs::remove_all(data);
    fs::create_directories(data);
    fs::remove(png);
    {
        engine::Log log;
        engine::SqliteSaveStore store(data / "save.db", log);
        WriteSave(store);
    }
    const std::string command = "xvfb-run -a -s \"-screen 0 1280x720x24\" \"" +
                                std::string(MT_PROGRAM_mining_game) + "\" --data-dir \"" +
                                data.string() + "\" --screenshot \"" + png.string() +
                                "\" --frames 20 --width 1280 --height 720";
    std::cout << command << std::endl;
    ASSERT_EQ(std::system(command.c_str()), 0) << "the program failed";

    Picture picture;
    int channels = 0;
    unsigned char* loaded =
        stbi_load(png.string().c_str(), &picture.width, &picture.height, &channels, 4);
    ASSERT_NE(loaded, nullptr) << "no PNG at " << png;
    picture.pixels.assign(loaded,
                          loaded + static_cast<std::size_t>(picture.width) * picture.height * 4);
    stbi_image_free(loaded);
    std::cout << "picture " << png.string() << ": " << picture.width << "x" << picture.height
              << "\n";

    // The same scene in this process, on the same save, to ask the camera where things are.
    testing_support::WorldProcess process;
    WriteSave(*process.store);
    testing_support::TestWorld world(
        [](engine::Scene& scene) {
            game::scenes::BuildGameScene(scene);
            game::BuildSiteWorld(scene);
        },
        process);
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
            EXPECT_GT(Saturation(seen), 0.45f) << piece->buyableObjectName << ": not ground or sky";
            EXPECT_LT(HueDistance(Hue(seen), Hue(expected)), 25.0f) << piece->buyableObjectName;
        } else {
            ++notBought;
            EXPECT_LT(Saturation(seen), 0.4f)
                << piece->buyableObjectName << ": no machine colour where nothing is bought";
        }
    }
    EXPECT_EQ(bought, 2) << "the excavator and the dumper";
    EXPECT_GE(notBought, 1) << "the wash plant's ghost";

    // The ground in front of the machines is ground: pale and unsaturated.
    const engine::Vector3 ground =
        camera->WorldToScreenPoint(game::MinePosition(0) + engine::Vector3{0, 0, -2.5f});
    const Rgb floor = picture.Around(ground.x, ground.y, 5);
    std::cout << "ground -> screen (" << ground.x << ", " << ground.y << ") rgb(" << floor.r << ", "
              << floor.g << ", " << floor.b << ")\n";
    EXPECT_LT(Saturation(floor), 0.3f);
#endif
}
