#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/input/PointerSystems.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/Currency.h"
#include "game/economy/Equipment.h"
#include "game/economy/FuelSystem.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SiteInteraction.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

// The whole game scene on a screen (a landscape window unless asked), its pointer played by a
// script through the real frame loop, with the first mine and its excavator bought (unless asked
// not to). The tank starts empty, so no money comes in but from taps.
inline TestWorld::Process EmptyTank() {
    TestWorld::Process process;
    process.store->SetString(game::FuelSystem::kFuelKey, "0");
    return process;
}

class PlayableSite {
public:
    // `beforeBuild` runs in the fresh process just before the scene is built: a build's
    // settings, a screen of another shape.
    explicit PlayableSite(double fps = 60, TestWorld::Process process = EmptyTank(),
                          bool buyFirstMachine = true,
                          std::function<void(engine::Scene&)> beforeBuild = {})
        : frame(1.0 / fps) {
        world = std::make_unique<TestWorld>(
            [&beforeBuild](engine::Scene& s) {
                engine::Screen::SetSize(1280, 720);
                if (beforeBuild) beforeBuild(s);
                game::scenes::BuildPlayableGameScene(s);
            },
            std::move(process), false);
        engine::InstallPointerSystems(world->app());
        engine::Input::Of(world->app()).SetPointerSource(script);
        Play(0.5);
        money = Find<game::Currency>(game::scenes::GameSiteRecords().moneyName);
        if (buyFirstMachine) {
            Buy("Mine1_Quarry");
            Buy("Mine1_Excavator");
        }
        Play(0.2);
        world->vibrator().Clear();
        world->audio().played.clear();
        // A fresh finger, so a test's gesture starts at its time 0 with the next frame.
        script = std::make_shared<engine::ScriptedPointer>();
        engine::Input::Of(world->app()).SetPointerSource(script);
    }
    // On a screen of `width` x `height` device pixels instead of the landscape window.
    PlayableSite(double fps, TestWorld::Process process, bool buyFirstMachine, int width,
                 int height)
        : PlayableSite(fps, std::move(process), buyFirstMachine, [width, height](engine::Scene&) {
              engine::Screen::SetSize(width, height);
          }) {}

    template <class T>
    T* Find(const std::string& name) {
        for (T* c : world->app().FindObjectsOfType<T>())
            if (c->gameObject().name() == name) return c;
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }
    void Buy(const std::string& name) {
        ASSERT_TRUE(Find<game::BuyableObject>(name)->Upgrade(false)) << name;
    }
    // Where a machine's tap zone shows on the screen now.
    engine::Vector2 ScreenPointOf(const std::string& name) {
        engine::GameObject& object = Find<game::Equipment>(name)->gameObject();
        for (engine::Transform* child : object.transform().children())
            if (child->gameObject().name() == game::scenes::kTapZoneName) {
                const auto* box = child->gameObject().GetComponent<engine::BoxCollider>();
                const engine::Vector3 p =
                    engine::Camera::main()->WorldToScreenPoint(child->TransformPoint(box->center));
                return {p.x, p.y};
            }
        ADD_FAILURE() << "no tap zone on " << name;
        return {};
    }
    // The centre of an interface object on the screen now.
    engine::Vector2 ScreenPointOfUi(const std::string& name) {
        for (engine::RectTransform* rect : world->app().FindObjectsOfType<engine::RectTransform>())
            if (rect->gameObject().name() == name) {
                const engine::Rect r = rect->ScreenRect();
                return {r.x + r.width / 2, r.y + r.height / 2};
            }
        ADD_FAILURE() << "no interface object " << name;
        return {};
    }
    void Click(const std::string& uiName) { script->Tap(ScreenPointOfUi(uiName), 0.05); }
    void Play(double seconds) { world->Frames(static_cast<int>(seconds / frame + 0.5), frame); }
    engine::BigInteger Money() const { return money->GetCurrency(); }

    double frame;
    std::shared_ptr<engine::ScriptedPointer> script = std::make_shared<engine::ScriptedPointer>();
    std::unique_ptr<TestWorld> world;
    game::Currency* money = nullptr;
};

}  // namespace testing_support
