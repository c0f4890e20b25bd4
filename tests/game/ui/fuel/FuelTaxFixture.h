#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/PointerSystems.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/economy/Tax.h"
#include "game/services/Haptic.h"
#include "game/ui/fuel/FuelPanel.h"
#include "game/ui/fuel/TaxPanel.h"
#include "tests/game/economy/EconomyFixture.h"

namespace fuel_ui_test {

using economy_test::Site;
using engine::BigInteger;
using testing_support::Journal;
using testing_support::TestWorld;
using Lengths = std::vector<std::int64_t>;

// The economy's small site on an upright phone, with haptics, an overlay canvas, the fuel
// panel and the tax panel built as the game builds them, and a finger to tap with. The
// panels' editor events write "empty", "full" and "refuel <fuel label>" to the journal.
// Nothing is bought, so no fuel burns unless a test sets a profit.
struct Panels {
    static constexpr std::int32_t kTaxProcent = 10;
    static constexpr std::int32_t kTaxDonate = 5;

    Site site;
    Journal journal;
    game::Tax* tax = nullptr;
    std::optional<game::FuelPanel> fuel;
    std::optional<game::TaxPanel> taxPanel;
    std::shared_ptr<engine::ScriptedPointer> finger = std::make_shared<engine::ScriptedPointer>();

    Panels() = default;
    // The scene's listeners hold this fixture's address.
    Panels(const Panels&) = delete;
    Panels& operator=(const Panels&) = delete;

    // Change `site`'s authored values first, then Build.
    Panels& Build(TestWorld::Process process = {}) {
        site.Build(std::move(process), true, [this](engine::Scene& s) {
            engine::Screen::SetSize(1080, 1920);
            s.CreateGameObject("Haptic").AddComponent<game::Haptic>();
            tax = &s.CreateGameObject("Tax").AddComponent<game::Tax>();
            tax->moneyCurrency = site.money;
            tax->donateCurrency = site.gems;
            tax->procent = kTaxProcent;
            tax->payDonate = kTaxDonate;
            engine::GameObject& overlay = s.CreateGameObject("Overlay");
            overlay.AddComponent<engine::Canvas>();
            fuel.emplace(game::AddFuelPanel(s, overlay, *site.fuel));
            fuel->shop.onTankEmpty.AddListener([this] { journal.Add("empty"); });
            fuel->shop.onTankFull.AddListener([this] { journal.Add("full"); });
            fuel->shop.onFreeRefuel.AddListener(
                [this] { journal.Add("refuel " + fuel->fuelAndTankSize.text()); });
            taxPanel.emplace(game::AddTaxPanel(s, overlay, *tax));
            // The game shows one of them at a time; here both are up, one above the other.
            taxPanel->panel.GetComponent<engine::RectTransform>()->anchoredPosition = {0, 1100};
        });
        engine::InstallPointerSystems(world().app());
        engine::Input::Of(world().app()).SetPointerSource(finger);
        // The panels are laid out by their canvas: bring it up to date before reading them.
        for (engine::Canvas* canvas : world().app().FindObjectsOfType<engine::Canvas>())
            canvas->UpdateLayout();
        return *this;
    }

    TestWorld& world() { return *site.world; }
    game::FuelSystem& tank() { return *site.fuel; }
    Lengths Taps() { return world().vibrator().Lengths(); }

    // Sets what the tank holds and burns and lets the tank announce it, as a second does.
    void Show(const BigInteger& fuelNow, const BigInteger& profit) {
        tank().fuel = fuelNow;
        tank().allEquipmentsProfit = profit;
        tank().onDataChanged.Invoke();
    }
    // The level the gauge's fill is heading for, from 0 (empty) to 1 (full); it eases there.
    float BarAt() const { return fuel->bar.progress; }
    // The fill's and the track's rectangles on the screen now.
    engine::Rect FillOnScreen() const {
        return fuel->barFill.gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    }
    engine::Rect TrackOnScreen() const {
        return fuel->bar.gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    }
    void Tap(const engine::RectTransform& button) {
        finger->Tap(button.ScreenRect().center(), 0.05);
        world().Frames(8);
    }
};

}  // namespace fuel_ui_test
