/*
 * Sets up a complete bonus scene for a test from one Settings value and keeps pointers to its
 * parts. The constructor creates the currencies, then the bonus whose entries point at them, then,
 * if wanted, the button and its view. Tests drive the scene through world and read the outcome
 * through the small accessors and the event counters.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/bonus/RandomBonus.h"
#include "game/bonus/RandomBonusButton.h"
#include "game/bonus/RandomBonus_Visualize.h"
#include "game/economy/Currency.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

// An upright phone with the money and the premium currency, a random bonus holding the
// entries a test gives, and its flying button on the overlay; the view's money and premium
// events are counted.
class BonusFixture {
public:
    using Type = game::RandomBonusObject::RandomBonusObjectAddType;
    struct Entry {
        bool donate = false;  // pays the premium currency
        std::int32_t value = 0;
        Type type = Type::AddValue;
    };
    struct Settings {
        // By default a single entry with value 10 that pays into the money by AddProcent.
        std::vector<Entry> entries{{false, 10, Type::AddProcent}};
        std::string money = "0";
        std::string donate = "0";
        float moveSpeed = 0.1f;
        float scaleUpSpeed = 0.1f;
        // When false, neither the overlay nor the button is made: view, button and the other view
        // pointers stay null, and ButtonAt and RewardScale must not be called.
        bool withView = true;
    };

    static constexpr const char* kMoney = "Money";
    static constexpr const char* kDonate = "Donate";
    static constexpr int kWidth = 1080, kHeight = 1920;

    explicit BonusFixture(Settings settings, TestWorld::Process process = {}) {
        // The callback uses settings by reference, which works because it runs before this
        // constructor returns.
        world = std::make_unique<TestWorld>(
            [&](engine::Scene& s) {
                engine::Screen::SetSize(kWidth, kHeight);
                // Both currencies come before the entries, which store pointers to them.
                money = &game::AddCurrency(s, kMoney, settings.money);
                donate = &game::AddCurrency(s, kDonate, settings.donate);
                bonus = &s.CreateGameObject("RandomBonus").AddComponent<game::RandomBonus>();
                for (const Entry& e : settings.entries)
                    bonus->bonusObjects.push_back({e.donate ? donate : money, e.value, e.type});
                if (!settings.withView) return;
                engine::GameObject& overlay = s.CreateGameObject("Overlay");
                overlay.AddComponent<engine::Canvas>();
                const game::RandomBonusButton made =
                    game::AddRandomBonusButton(s, overlay, *bonus, "Bonus");
                // The members of made are references to scene objects, so these addresses stay
                // good after made is gone.
                view = &made.view;
                button = &made.button;
                reward = &made.reward;
                label = &made.label;
                toast = &made.toast;
                coinIcon = &made.coinIcon;
                gemIcon = &made.gemIcon;
                // The view is given names rather than pointers, so they must be the ones the
                // currencies were created with.
                view->moneyCurrencyName = kMoney;
                view->donateCurrencyName = kDonate;
                view->bonusMoveSpeed = settings.moveSpeed;
                view->bonusProfitScaleUpSpeed = settings.scaleUpSpeed;
                // The listeners capture this, so the fixture must stay where it was built; in a
                // moved one the counters would no longer rise.
                view->onMoneyBonuse.AddListener([this] { ++moneyEvents; });
                view->onDonateBonuse.AddListener([this] { ++donateEvents; });
            },
            std::move(process));
    }

    // Amounts are given and compared as text, so an expected value must be written the way
    // ToString prints it.
    std::string Money() const { return money->GetCurrency().ToString(); }
    std::string Donate() const { return donate->GetCurrency().ToString(); }
    engine::Vector2 ButtonAt() const { return button->position(); }
    engine::Vector3 RewardScale() const { return reward->transform().localScale(); }

    std::unique_ptr<TestWorld> world;
    // The scene in world owns what these point to.
    game::Currency* money = nullptr;
    game::Currency* donate = nullptr;
    game::RandomBonus* bonus = nullptr;
    game::RandomBonus_Visualize* view = nullptr;
    engine::RectTransform* button = nullptr;
    engine::RectTransform* reward = nullptr;
    engine::Text* label = nullptr;
    game::RewardToast* toast = nullptr;
    engine::GameObject* coinIcon = nullptr;
    engine::GameObject* gemIcon = nullptr;
    int moneyEvents = 0;
    int donateEvents = 0;
};

}  // namespace testing_support
