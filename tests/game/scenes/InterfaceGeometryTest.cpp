// Every screen the game is designed for, every scene a player sees on it: nothing that takes a
// tap under the safe area's margins or on top of another, every touch target at least 48 CSS
// pixels, every text inside its rectangle at or above its least size, and the first-tap
// bubble never over a counter.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/EventTrigger.h"
#include "engine/input/Input.h"
#include "engine/input/PointerSystems.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/Currency.h"
#include "game/loading/LoadingScene.h"
#include "game/scenes/GameHud.h"
#include "game/scenes/SiteInteraction.h"
#include "game/scenes/SiteRecords.h"
#include "game/ui/ShopPages.h"
#include "game/ui/windows/UIWindow.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Rect;
using testing_support::TestWorld;

struct ScreenCase {
    const char* name;
    int cssWidth, cssHeight;
    float ratio;
    float topInset = 0, bottomInset = 0;  // CSS pixels
};

const ScreenCase kScreens[] = {
    {"phone 390x844 @3", 390, 844, 3},
    {"small phone 360x640 @2", 360, 640, 2},
    {"notched phone 412x915 @3", 412, 915, 3, 47, 34},
    {"tablet 768x1024 @1", 768, 1024, 1},
    {"desktop 1280x720", 1280, 720, 1},
    {"desktop 1600x900", 1600, 900, 1},
};

enum class View { Hud, Shop3, Shop5, Fuel, Tax, Settings, Loading };

struct ViewCase {
    const char* name;
    View view;
};

const ViewCase kViews[] = {
    {"the start", View::Hud},
    {"the shop with three machines", View::Shop3},
    {"the shop with five machines", View::Shop5},
    {"the fuel sheet", View::Fuel},
    {"the tax sheet", View::Tax},
    {"the settings", View::Settings},
    {"the loading scene", View::Loading},
};

// The game's mines, the first of them with two more machines than the game gives it.
game::scenes::SiteRecords FiveMachinesInMineOne() {
    game::scenes::SiteRecords records = game::scenes::GameSiteRecords();
    using T = game::EquipmentType;
    using Pose = game::SlotPose;
    auto& first = records.mines.front().equipment;
    first.push_back({"Mine1_Dozer", T::Dozer, "9000", "60", "8", Pose{{3.5f, 0, -2.0f}, 10}});
    first.push_back({"Mine1_Loader", T::Loader, "20000", "90", "9", Pose{{-3.5f, 0, -2.0f}, -10}});
    return records;
}

void SetScreen(const ScreenCase& s) {
    engine::Screen::SetSize(static_cast<int>(s.cssWidth * s.ratio),
                            static_cast<int>(s.cssHeight * s.ratio));
    engine::Screen::SetPixelRatio(s.ratio);
    engine::Screen::SetSafeAreaInsets({0, 0, s.topInset * s.ratio, s.bottomInset * s.ratio});
}

// The part of an object's rectangle that its masks (a scrolling list's window) let show.
Rect Visible(const GameObject& object) {
    Rect r = object.GetComponent<engine::RectTransform>()->ScreenRect();
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent()) {
        const GameObject& up = t->gameObject();
        if (!up.GetComponent<engine::RectMask>()) continue;
        const Rect m = up.GetComponent<engine::RectTransform>()->ScreenRect();
        const engine::Vector2 lo{std::max(r.xMin(), m.xMin()), std::max(r.yMin(), m.yMin())};
        const engine::Vector2 hi{std::min(r.xMax(), m.xMax()), std::min(r.yMax(), m.yMax())};
        r = Rect::MinMax(lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
    }
    return r;
}

bool Overlap(const Rect& a, const Rect& b) {
    constexpr float kSlack = 0.5f;  // rounding at shared edges
    return a.xMin() + kSlack < b.xMax() && b.xMin() + kSlack < a.xMax() &&
           a.yMin() + kSlack < b.yMax() && b.yMin() + kSlack < a.yMax();
}

bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.xMin() >= outer.xMin() - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
           inner.yMin() >= outer.yMin() - kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

GameObject* Named(TestWorld& world, const std::string& name) {
    for (const auto& object : world.scene().objects())
        if (object->name() == name) return object.get();
    return nullptr;
}

// Builds the view on the screen and lets it settle: a sheet slid in, the layout resolved and
// every canvas drawn once, so each text knows the size it was drawn at.
std::unique_ptr<TestWorld> Show(const ScreenCase& screen, View view) {
    std::unique_ptr<TestWorld> world;
    if (view == View::Loading) {
        // A game scene number that is not in the list keeps the loading scene up.
        world = std::make_unique<TestWorld>([&](engine::Scene& s) {
            SetScreen(screen);
            game::scenes::BuildLoadingScene(s, 7);
        });
        world->Frames(6, 1.0 / 60);
    } else {
        static const game::scenes::SiteRecords five = FiveMachinesInMineOne();
        const game::scenes::SiteRecords& records =
            view == View::Shop5 ? five : game::scenes::GameSiteRecords();
        auto handles = std::make_shared<game::scenes::PlayableHandles>();
        world = std::make_unique<TestWorld>([&, handles](engine::Scene& s) {
            SetScreen(screen);
            *handles = game::scenes::BuildPlayableGameSceneFrom(s, records);
        });
        engine::InstallPointerSystems(world->app());
        engine::Input::Of(world->app())
            .SetPointerSource(std::make_shared<engine::ScriptedPointer>());
        world->Frames(30, 1.0 / 60);
        const auto buy = [&](const std::string& name) {
            for (game::BuyableObject* b : world->app().FindObjectsOfType<game::BuyableObject>())
                if (b->gameObject().name() == name) {
                    EXPECT_TRUE(b->Upgrade(false)) << name;
                }
        };
        // The start money buys the first mine and its first machine: the finger then asks
        // for taps over the machine.
        buy("Mine1_Quarry");
        buy("Mine1_Excavator");
        const game::scenes::HudHandles& hud = handles->interaction.hud;
        game::UIWindow* open = nullptr;
        if (view == View::Shop3 || view == View::Shop5) {
            // Long amounts, and every row of the first mine shown: all its machines bought.
            handles->game.money->Add(engine::BigInteger(std::int64_t{123456789012345}));
            for (const game::scenes::EquipmentRecord& machine : records.mines.front().equipment)
                if (machine.name != "Mine1_Excavator") buy(machine.name);
            open = hud.shop;
        }
        if (view == View::Fuel) open = hud.fuel;
        if (view == View::Tax) open = hud.tax;
        if (view == View::Settings) open = hud.settings;
        if (open) open->Show();
        // The first mine's page, the long one.
        if (open == hud.shop) hud.shopPages->Show(0);
        world->Frames(90, 1.0 / 60);
    }
    for (engine::Canvas* canvas : world->app().FindObjectsOfType<engine::Canvas>())
        canvas->UpdateLayout();
    engine::Overlay::Of(world->app()).Build();
    return world;
}

}  // namespace

TEST(InterfaceGeometry, EveryScreenKeepsTapsApartInsideTheSafeAreaAndTextsReadable) {
    for (const ScreenCase& screen : kScreens) {
        for (const ViewCase& view : kViews) {
            SCOPED_TRACE(std::string(view.name) + " on the " + screen.name);
            std::unique_ptr<TestWorld> world = Show(screen, view.view);
            const Rect safe = engine::Screen::safeArea();
            const Rect screenRect(0, 0, static_cast<float>(engine::Screen::width()),
                                  static_cast<float>(engine::Screen::height()));
            const float ratio = engine::Screen::pixelRatio();

            // What takes a tap: buttons, counters, the bar; the dimming layer that closes a
            // sheet lies under everything on purpose and is left out.
            struct Target {
                std::string name;
                Rect visible;
            };
            std::vector<Target> targets;
            for (engine::EventTrigger* trigger :
                 world->app().FindObjectsOfType<engine::EventTrigger>()) {
                GameObject& object = trigger->gameObject();
                if (!object.GetComponent<engine::RectTransform>() ||
                    object.name() == game::scenes::kSheetDimName)
                    continue;
                const Rect full = object.GetComponent<engine::RectTransform>()->ScreenRect();
                const Rect shown = Visible(object);
                // Scrolled out of its list, or parked off the screen (the random bonus between
                // two flights): nothing to tap there.
                if (shown.width <= 0 || shown.height <= 0 || !Overlap(shown, screenRect)) continue;
                EXPECT_GE(std::min(full.width, full.height) / ratio, 48) << object.name();
                EXPECT_TRUE(Inside(shown, safe))
                    << object.name() << " at " << shown.x << "," << shown.y << " " << shown.width
                    << "x" << shown.height;
                targets.push_back({object.name(), shown});
            }
            // The bar, the gear and whatever the view adds; the loading scene takes no taps.
            if (view.view == View::Loading)
                EXPECT_TRUE(targets.empty());
            else
                EXPECT_GE(targets.size(), view.view == View::Hud ? 4u : 6u);
            for (std::size_t i = 0; i < targets.size(); ++i)
                for (std::size_t j = i + 1; j < targets.size(); ++j)
                    EXPECT_FALSE(Overlap(targets[i].visible, targets[j].visible))
                        << targets[i].name << " and " << targets[j].name;

            for (engine::Text* text : world->app().FindObjectsOfType<engine::Text>()) {
                if (!text->gameObject().activeInHierarchy() || text->text().empty()) continue;
                const Rect shown = Visible(text->gameObject());
                if (shown.width <= 0 || shown.height <= 0) continue;
                EXPECT_TRUE(text->fits()) << text->gameObject().name() << " \"" << text->text()
                                          << "\" spills out of its rectangle";
                const int least = text->bestFit ? text->minFontSize : text->fontSize;
                // Glyphs are drawn at whole pixel sizes: a size may round down by a pixel.
                EXPECT_GE(text->shownFontSize(), 0.98f * static_cast<float>(least))
                    << text->gameObject().name();
                EXPECT_GE(least, 28) << text->gameObject().name();
            }

            // An open sheet stands between the bars, never over them.
            GameObject* bar = Named(*world, game::scenes::kHudBarName);
            for (game::UIWindow* window : world->app().FindObjectsOfType<game::UIWindow>()) {
                const engine::RectTransform* panel = window->menuRectTransform.get();
                if (!window->IsShowed() || !panel) continue;
                const Rect sheet = panel->ScreenRect();
                EXPECT_TRUE(Inside(sheet, safe)) << panel->gameObject().name();
                for (GameObject* edge : {Named(*world, game::scenes::kHudTopName), bar}) {
                    if (!edge) continue;
                    EXPECT_FALSE(Overlap(sheet, Visible(*edge)))
                        << panel->gameObject().name() << " covers " << edge->name();
                }
            }

            // The first-tap bubble, where it shows, stays off the counters and the gear.
            GameObject* bubble = Named(*world, "Bubble");
            GameObject* top = Named(*world, game::scenes::kHudTopName);
            if (bubble && top && bubble->activeInHierarchy())
                for (const engine::Transform* child : top->transform().children()) {
                    if (!child->gameObject().activeInHierarchy()) continue;
                    EXPECT_FALSE(Overlap(Visible(*bubble), Visible(child->gameObject())))
                        << "the bubble covers " << child->gameObject().name();
                }
        }
    }
}
