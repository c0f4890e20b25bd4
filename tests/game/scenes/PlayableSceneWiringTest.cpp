// The playable game scene as the scene editor would hold it: every described interface
// component is placed and wired, and every described event the player should notice has a
// listener. A component built and tested but never placed is the fault this catches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "game/bonus/RandomBonus_Visualize.h"
#include "game/economy/CurrencyEvents.h"
#include "game/scenes/SiteInteraction.h"
#include "game/services/SimpleUrlAction.h"
#include "game/ui/fuel/FuelShop.h"
#include "game/ui/shop/EquipmentInShop.h"
#include "game/ui/widgets/ChoseColor.h"
#include "game/ui/widgets/CircelProgressBar.h"
#include "game/ui/widgets/SomeButtonTap.h"
#include "game/ui/widgets/TimeTextDraw.h"
#include "game/ui/windows/ColorShine.h"
#include "game/ui/windows/ColorShineSingle.h"
#include "game/ui/windows/UIElementShow.h"
#include "tests/support/TestWorld.h"

namespace {

// Every component of type T in the scene, on active objects and on the sheets and banners
// that wait hidden alike.
template <class T>
std::vector<T*> Placed(engine::Scene& scene) {
    // Goes through the scene's own object list in its order. An object with several components of
    // type T gives one entry for each. The pointers belong to the scene, so they hold only while
    // the fixture's world lives.
    std::vector<T*> found;
    for (const auto& object : scene.objects())
        for (T* component : object->GetComponents<T>()) found.push_back(component);
    return found;
}

// Builds a new scene for each test on a portrait screen of 1170 by 2532. The fixture plays no
// frames of its own, so the tests read the wiring and not the result of play.
class PlayableSceneWiring : public testing::Test {
protected:
    PlayableSceneWiring()
        : world([this](engine::Scene& s) {
              // The size is set before the build, so anything the builder reads from the screen is
              // already this portrait one.
              engine::Screen::SetSize(1170, 2532);
              handles = game::scenes::BuildPlayableGameScene(s);
          }) {}
    engine::Scene& scene() { return world.scene(); }

    // Must stay declared before `world`: members are initialised in the order of declaration, and
    // the build callback handed to the world's constructor assigns to `handles`. The other way
    // round it would write to an object not yet constructed.
    game::scenes::PlayableHandles handles;
    testing_support::TestWorld world;
};

}  // namespace

// A loop over an empty vector checks nothing and passes, so the loops here come after an assertion
// that something was found.
TEST_F(PlayableSceneWiring, EveryDescribedInterfaceComponentIsPlacedAndPointsAtWhatItDrives) {
    const auto shows = Placed<game::UIElementShow>(scene());
    ASSERT_FALSE(shows.empty()) << "UIElementShow";
    for (const game::UIElementShow* show : shows) EXPECT_NE(show->uiElement.get(), nullptr);

    // The braces make a list holding one vector, so the body runs once.
    for (const auto& shines : {Placed<game::ColorShine>(scene())}) {
        ASSERT_FALSE(shines.empty()) << "ColorShine";
        for (const game::ColorShine* shine : shines) EXPECT_NE(shine->graphic.get(), nullptr);
    }
    const auto singles = Placed<game::ColorShineSingle>(scene());
    ASSERT_FALSE(singles.empty()) << "ColorShineSingle";
    for (const game::ColorShineSingle* shine : singles) EXPECT_NE(shine->graphic.get(), nullptr);

    EXPECT_FALSE(Placed<game::CircelProgressBar>(scene()).empty()) << "CircelProgressBar";

    const auto timers = Placed<game::TimeTextDraw>(scene());
    ASSERT_FALSE(timers.empty()) << "TimeTextDraw";
    for (const game::TimeTextDraw* timer : timers) EXPECT_NE(timer->timeText.get(), nullptr);

    const auto colours = Placed<game::ChoseColor>(scene());
    ASSERT_FALSE(colours.empty()) << "ChoseColor";
    for (const game::ChoseColor* chose : colours) {
        EXPECT_NE(chose->graphic.get(), nullptr);
        EXPECT_GE(chose->colors.size(), 2u) << "a price's colour for payable and for not";
    }

    const auto relays = Placed<game::SomeButtonTap>(scene());
    // The exact count also guards front() below, which needs an element to return.
    ASSERT_EQ(relays.size(), 1u) << "one SomeButtonTap relay";
    EXPECT_GT(relays.front()->onSomeButtonTap.ListenerCount(), 0u) << "the relay clicks and buzzes";

    const auto links = Placed<game::SimpleUrlAction>(scene());
    ASSERT_GE(links.size(), 2u) << "the settings' links";
    for (const game::SimpleUrlAction* link : links) EXPECT_FALSE(link->url.empty());

    const auto rules = Placed<game::CurrencyEvents>(scene());
    ASSERT_FALSE(rules.empty()) << "CurrencyEvents";
    // The currency is compared by pointer: a rule watching another Currency object fails even if
    // its amount is the same. The list of events is checked for being empty first, as the inner
    // loop would pass over an empty one.
    for (const game::CurrencyEvents* rule : rules) {
        EXPECT_EQ(rule->currency.get(), handles.game.money) << "the rules watch the money";
        EXPECT_FALSE(rule->curencyEvents.empty());
        for (const game::CurrencyEvent& event : rule->curencyEvents)
            EXPECT_GT(event.action.ListenerCount(), 0u);
    }
}

// Counts listeners without raising an event: this shows that something is attached, not what it
// does when called.
TEST_F(PlayableSceneWiring, TheEventsAPlayerShouldNoticeHaveListeners) {
    const auto views = Placed<game::RandomBonus_Visualize>(scene());
    ASSERT_EQ(views.size(), 1u);
    EXPECT_GT(views.front()->onMoneyBonuse.ListenerCount(), 0u) << "onMoneyBonuse";
    EXPECT_GT(views.front()->onDonateBonuse.ListenerCount(), 0u) << "onDonateBonuse";

    const auto fuelShops = Placed<game::FuelShop>(scene());
    ASSERT_FALSE(fuelShops.empty());
    // Shops, and the rows below, are checked one by one, so a single unwired one fails even when
    // its neighbours are wired.
    for (const game::FuelShop* shop : fuelShops)
        EXPECT_GT(shop->onFreeRefuel.ListenerCount(), 0u) << "FuelShop.onFreeRefuel";

    const auto rows = Placed<game::EquipmentInShop>(scene());
    ASSERT_FALSE(rows.empty());
    for (const game::EquipmentInShop* row : rows)
        EXPECT_GT(row->onPurchased.ListenerCount(), 0u) << "EquipmentInShop.onPurchased";
}
