#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/core/ConvertBigIntToString.h"
#include "game/services/Haptic.h"
#include "game/ui/shop/EquipmentShopPanel.h"
#include "game/ui/shop/MineShopPanel.h"
#include "game/ui/shop/ShopCurrencyCounter.h"
#include "game/ui/shop/ShopIcons.h"
#include "game/ui/widgets/SomeButtonTap.h"
#include "tests/game/economy/EconomyFixture.h"

namespace shop_test {

using economy_test::BigInteger;
using economy_test::Site;
using economy_test::TestWorld;

inline std::string Long(const BigInteger& value) {
    return game::ConvertBigIntToString::ToLongString(value);
}

// The economy's small site with a shop on a 1080 x 1920 overlay: one panel per equipment and
// mine, a counter per currency, haptics and a button-tap relay that counts its taps.
struct Shop {
    static constexpr int kWidth = 1080, kHeight = 1920;

    Site site;
    int buttonTaps = 0;
    // How often the excavator's panel fired its onPurchased.
    int excavatorPurchases = 0;
    std::optional<game::EquipmentShopPanel> excavator, dumper;
    std::optional<game::MineShopPanel> mine1, mine2;
    std::optional<game::ShopCurrencyCounter> money, gems;

    // `process` carries what an earlier run left in the store.
    TestWorld& Build(TestWorld::Process process = {}) {
        TestWorld& built = site.Build(std::move(process), true, [this](engine::Scene& s) {
            engine::Screen::SetSize(kWidth, kHeight);
            s.CreateGameObject("Haptic").AddComponent<game::Haptic>();
            auto& relay = s.CreateGameObject("ButtonTap").AddComponent<game::SomeButtonTap>();
            relay.onSomeButtonTap.AddListener([this] { ++buttonTaps; });
            engine::GameObject& overlay = s.CreateGameObject("Overlay");
            overlay.AddComponent<engine::Canvas>();
            const game::ShopIcons icons = game::MakeShopIcons();
            // Panels at their parent's centre, apart from one another.
            excavator.emplace(game::AddEquipmentShopPanel(s, overlay, *site.excavator, icons));
            excavator->row.anchoredPosition = {0, 600};
            excavator->panel.onPurchased.AddListener([this] { ++excavatorPurchases; });
            dumper.emplace(game::AddEquipmentShopPanel(s, overlay, *site.dumper, icons));
            dumper->row.anchoredPosition = {0, 300};
            mine1.emplace(game::AddMineShopPanel(s, overlay, *site.mine1, "Mine1"));
            mine1->row.anchoredPosition = {0, 0};
            mine2.emplace(game::AddMineShopPanel(s, overlay, *site.mine2, "Mine2"));
            mine2->row.anchoredPosition = {0, -300};
            money.emplace(game::AddShopCurrencyCounter(s, overlay, *site.money));
            money->plate.anchoredPosition = {-270, 800};
            gems.emplace(game::AddShopCurrencyCounter(s, overlay, *site.gems));
            gems->plate.anchoredPosition = {270, 800};
        });
        // The rows are laid out by their canvas: bring it up to date before reading them.
        for (engine::Canvas* canvas : built.app().FindObjectsOfType<engine::Canvas>())
            canvas->UpdateLayout();
        return built;
    }
    TestWorld& world() { return *site.world; }
    engine::RecordingVibrator& vibrator() { return world().vibrator(); }

    // The text of a named object's label.
    std::string TextOf(const std::string& name) {
        engine::GameObject* object = Find(name);
        if (!object) return "<no " + name + ">";
        const auto* text = object->GetComponent<engine::Text>();
        return text ? text->text() : "<no text on " + name + ">";
    }
    engine::GameObject* Find(const std::string& name) {
        for (const auto& object : world().scene().objects())
            if (object->name() == name) return object.get();
        return nullptr;
    }
};

// The journey of a player who bought the first mine in an earlier run.
inline TestWorld::Process MineOneOwned(int excavatorLevel = 0) {
    TestWorld::Process process;
    process.store->SetString("Mine1_Purchased", "TRUE");
    if (excavatorLevel > 0) process.store->SetInt("Excavator_LVL", excavatorLevel);
    return process;
}

}  // namespace shop_test
