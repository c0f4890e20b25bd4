/*
 * Drives the playable game scene with scripted pointer gestures and simulated time, then checks
 * money, vibration, sound, camera and animation. The usual path is to build a Site, read the state
 * before, queue gestures on its script, let Play run the frames that carry them out, and compare.
 * Gestures take effect only as Play advances, so checks between two Play calls see a press still
 * in progress. Tap and hold tests repeat at 60 and 20 frames a second, because their results must
 * not depend on the frame length. Purchases, fuel and camera limits are reached directly through
 * the game's objects.
 */
#include "game/scenes/SiteInteraction.h"

#include <gtest/gtest.h>

#include "engine/ui/LayoutElement.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SequencePlayer.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/input/PointerSystems.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/animation/BeltTextureScroll.h"
#include "game/animation/SimpleRotate.h"
#include "game/camera/MoveCameraAtPoint.h"
#include "game/camera/ScrollCamera.h"
#include "game/core/ConvertBigIntToString.h"
#include "game/economy/Currency.h"
#include "game/economy/Equipment.h"
#include "game/economy/FuelSystem.h"
#include "game/scenes/GameScene.h"
#include "game/world/CampInWorld.h"
#include "game/world/EquipmentEventTriger.h"
#include "game/world/EquipmentInWorld.h"
#include "game/world/HoldTapUI.h"
#include "game/world/MoneyCounter.h"
#include "game/world/SiteLayout.h"
#include "game/world/TapProfitMessage.h"
#include "tests/game/scenes/PlayableSite.h"
#include "tests/support/TestWorld.h"

using engine::BigInteger;
using engine::GameObject;
using engine::Vector2;
using testing_support::TestWorld;
using Site = testing_support::PlayableSite;

namespace {

// The pool's slots are switched on and off, so the active ones are the messages on screen; each
// activeSelf() adds 0 or 1.
std::size_t ShownMessages(engine::Application& app) {
    std::size_t shown = 0;
    for (const auto& slot : app.FindObjectOfType<game::TapProfitMessage>()->profitTextMessagesPool)
        shown += slot->gameObject().activeSelf();
    return shown;
}

}  // namespace

TEST(SiteInteraction, ATapOnABoughtMachinePaysItsProfitOnceAtSixtyAndAtTwentyFrames) {
    for (const double fps : {60.0, 20.0}) {
        Site site(fps);
        const BigInteger before = site.Money();
        const auto profit = site.Find<game::Equipment>("Mine1_Excavator")->GetProfit();
        // Marks where the tap's own writes begin, so that writes from building the site are left
        // out of the check below.
        const std::size_t writes = site.world->transactions().Writes().size();
        site.script->Tap(site.ScreenPointOf("Mine1_Excavator"), 0.05);
        site.Play(0.3);
        EXPECT_EQ(site.Money(), before + profit) << fps;
        // Whole lists are compared, so a second vibration or a second sound from the same tap
        // fails as surely as a missing one.
        EXPECT_EQ(site.world->vibrator().Lengths(), (std::vector<std::int64_t>{3})) << fps;
        EXPECT_EQ(site.world->audio().played, (std::vector<std::string>{"EquipmentTap"})) << fps;
        EXPECT_EQ(ShownMessages(site.world->app()), 1u) << fps;
        // Every write of the tap fell in a save scope.
        const auto& all = site.world->transactions().Writes();
        // Without this the loop below would pass with nothing to look at if the tap had saved
        // nothing.
        ASSERT_GT(all.size(), writes) << fps;
        // Searching with rfind from position 0 can match only at the start of the key, which makes
        // this a prefix test for the currency entries.
        for (std::size_t i = writes; i < all.size(); ++i)
            if (all[i].key.rfind("Currency_", 0) == 0) {
                EXPECT_NE(all[i].scope, 0) << all[i].key;
            }
        EXPECT_TRUE(game::MoveCameraAtPoint::Instance()->IsAnchored()) << fps;
    }
}

TEST(SiteInteraction, ADragThatEndsOverAMachinePaysNothing) {
    for (const double fps : {60.0, 20.0}) {
        Site site(fps);
        const BigInteger before = site.Money();
        const Vector2 machine = site.ScreenPointOf("Mine1_Excavator");
        // From the sky onto the machine, and from the machine off and back onto it.
        site.script->Press({machine.x - 400, 690}).DragTo(machine, 0.4).Release().Wait(0.3);
        // Press and release are over the same machine here, with 300 pixels of travel between
        // them, so ending where it began must not be enough to make a drag count as a click.
        site.script->Press(machine).DragTo({machine.x - 300, machine.y}, 0.2).DragTo(machine, 0.2);
        site.script->Release();
        // The gestures last about 1.1 s (0.4 + 0.3 + 0.2 + 0.2); the rest of the time lets a late
        // payment show itself.
        site.Play(1.5);
        EXPECT_EQ(site.Money(), before) << fps;
        EXPECT_TRUE(site.world->vibrator().Lengths().empty()) << fps;
        EXPECT_EQ(ShownMessages(site.world->app()), 0u) << fps;
    }
}

TEST(SiteInteraction, APressOnAnOverlayElementPaysNothing) {
    Site site;
    const BigInteger before = site.Money();
    const Vector2 machine = site.ScreenPointOf("Mine1_Excavator");
    // The money counter's panel, taken out of its bar and moved over the machine: it takes
    // the press.
    auto* counter = site.Find<game::MoneyCounter>(game::scenes::kMoneyCounterName);
    // This comes before the move, since the bar's layout could otherwise put the panel back and
    // leave the machine uncovered.
    counter->GetComponent<engine::LayoutElement>()->ignoreLayout = true;
    counter->GetComponent<engine::RectTransform>()->SetPosition(machine);
    // A short tap tries the click, and a press of 1.8 s tries the hold, which would start paying
    // after about 1.1 s if it reached the machine.
    site.script->Tap(machine, 0.05).Wait(0.2).Tap(machine, 1.8);
    site.Play(2.5);
    EXPECT_EQ(site.Money(), before);
    EXPECT_TRUE(site.world->vibrator().Lengths().empty());
}

TEST(SiteInteraction, AMachineNotYetBoughtTakesNoTap) {
    Site site;
    const BigInteger before = site.Money();
    // A new site owns the excavator but not the dumper, which other tests have to buy before they
    // use it.
    site.script->Tap(site.ScreenPointOf("Mine1_Dumper"), 0.05);
    site.Play(0.3);
    EXPECT_EQ(site.Money(), before);
}

TEST(SiteInteraction, HoldingAMachineTapsItAboutTenTimesASecondAfterTheIndicatorFills) {
    for (const double fps : {60.0, 20.0}) {
        Site site(fps);
        auto* hold = site.Find<game::HoldTapUI>(game::scenes::kHoldIndicatorName);
        const auto profit = site.Find<game::Equipment>("Mine1_Excavator")->GetProfit();
        const BigInteger before = site.Money();
        // The whole gesture is queued at once. The Play calls below stop at 0.6, 1.0, 1.25 and 2.2
        // s after its start, with the release at 2 s falling in the last stretch.
        site.script->Press(site.ScreenPointOf("Mine1_Excavator")).Wait(2).Release();
        site.Play(0.6);
        // At 0.6 s the indicator is filling and visible, but filling alone pays nothing.
        EXPECT_TRUE(hold->hold) << fps;
        EXPECT_GT(hold->backGraphic->color.a, 0) << fps;
        EXPECT_EQ(site.Money(), before) << fps;
        // Full at about 1.1 s: the pulses and the first automatic tap come then, not before.
        site.Play(0.4);
        EXPECT_EQ(site.Money(), before) << fps;
        EXPECT_TRUE(site.world->vibrator().Lengths().empty()) << fps;
        site.Play(0.25);
        EXPECT_GT(site.Money(), before) << fps;
        site.Play(0.95);
        // Automatic taps from about 1.1 s to 2 s, and the click of the release.
        const std::int64_t taps = ((site.Money() - before) / profit).ToInt64();
        // The gain divided by one tap's profit is the number of taps. About 0.9 s at ten a second
        // gives 9, and the click of the release makes 10; the range leaves room for long frames
        // and for when the first tap falls.
        EXPECT_GE(taps, 7) << fps;
        EXPECT_LE(taps, 11) << fps;
        const auto lengths = site.world->vibrator().Lengths();
        // Only the pulses of length 15 are counted, three for one filled indicator, because the
        // taps add shorter vibrations to the same list.
        EXPECT_EQ(std::count(lengths.begin(), lengths.end(), 15), 3) << fps;
        // Another second after the release shows that the hold has really ended: the indicator has
        // faded out completely and the number of taps has not grown.
        site.Play(1);
        EXPECT_FALSE(hold->hold) << fps;
        EXPECT_EQ(hold->backGraphic->color.a, 0) << fps;
        EXPECT_EQ(((site.Money() - before) / profit).ToInt64(), taps) << fps;
    }
}

TEST(SiteInteraction, DraggingTheSiteScrollsTheCameraAndCancelsAHold) {
    Site site;
    game::ScrollCamera* scroll = game::ScrollCamera::Instance();
    const BigInteger before = site.Money();
    const Vector2 machine = site.ScreenPointOf("Mine1_Excavator");
    const float rigBefore = scroll->cameraTransform->transform().position().x;
    // The finger rests 0.5 s, too short to fill the indicator, then drags and stays down until 2.3
    // s. That is well past the 1.1 s at which an undisturbed hold starts to pay, so unchanged
    // money means that the drag cancelled it and that the release was no click.
    site.script->Press(machine).Wait(0.5).DragTo({machine.x + 150, machine.y}, 0.3).Wait(1.5);
    site.script->Release();
    site.Play(3);
    EXPECT_EQ(site.Money(), before);
    EXPECT_TRUE(site.world->vibrator().Lengths().empty());
    // Only a difference is asked for, as the distance scrolled depends on the camera's own scaling
    // and limits.
    EXPECT_NE(scroll->cameraTransform->transform().position().x, rigBefore);
    auto* hold = site.Find<game::HoldTapUI>(game::scenes::kHoldIndicatorName);
    EXPECT_FALSE(hold->hold);
    EXPECT_EQ(hold->backGraphic->color.a, 0);
}

TEST(SiteInteraction, AQuickTapPaysOnceAndNeverShowsTheIndicator) {
    for (const double fps : {60.0, 20.0}) {
        Site site(fps);
        auto* hold = site.Find<game::HoldTapUI>(game::scenes::kHoldIndicatorName);
        // Subscribe takes a member function and the object to call it on, hence a small struct
        // instead of a lambda.
        struct Counter {
            int count = 0;
            void Count() { ++count; }
        } finished;
        // The handler writes through a pointer to finished, which is declared first and so
        // outlives this subscription.
        const engine::Subscription counting =
            game::EquipmentEventTriger::onHoldPreparingFinish().Subscribe<&Counter::Count>(
                &finished);
        const BigInteger before = site.Money();
        const auto profit = site.Find<game::Equipment>("Mine1_Excavator")->GetProfit();
        site.script->Tap(site.ScreenPointOf("Mine1_Excavator"), 0.05);
        // About one second is played a single frame at a time, so that an indicator flashing up
        // for just one frame would be caught.
        for (int frame = 0; frame < static_cast<int>(1 / site.frame); ++frame) {
            site.Play(site.frame);
            EXPECT_EQ(hold->backGraphic->color.a, 0) << fps << " frame " << frame;
            EXPECT_FALSE(hold->hold) << fps << " frame " << frame;
        }
        EXPECT_EQ(site.Money(), before + profit) << fps;
        // The event comes once for a quick tap too, although the indicator was never shown.
        EXPECT_EQ(finished.count, 1) << fps;
    }
}

TEST(SiteInteraction, ReleasingBeforeTheIndicatorFillsPaysOnlyTheClickAndFadesItWhereItIs) {
    for (const double fps : {60.0, 20.0}) {
        Site site(fps);
        auto* hold = site.Find<game::HoldTapUI>(game::scenes::kHoldIndicatorName);
        const BigInteger before = site.Money();
        const auto profit = site.Find<game::Equipment>("Mine1_Excavator")->GetProfit();
        const Vector2 machine = site.ScreenPointOf("Mine1_Excavator");
        // After the release the pointer moves 300 pixels away, so an indicator that still followed
        // it would be found at another place below.
        site.script->Press(machine).Wait(0.6).Release().MoveTo({machine.x + 300, machine.y});
        site.Play(0.6);
        // The scale is the fill level. At 0.6 s it is about half, against full at about 1.1 s, and
        // the tolerance covers the 0.05 s steps at 20 frames a second.
        const float fill = hold->scaleProgressTransform->transform().localScale().x;
        EXPECT_NEAR(fill, 0.5f, 0.1f) << fps;
        const Vector2 at = hold->indicatorRect->position();
        const float shown = hold->backGraphic->color.a;
        // The later comparison asks for a lower alpha than this one, which would mean nothing if
        // the indicator were already invisible.
        ASSERT_GT(shown, 0) << fps;
        // Two frames are enough for the queued release to be seen and the fading to begin.
        site.Play(2 * site.frame);
        EXPECT_FALSE(hold->hold) << fps;
        EXPECT_LT(hold->backGraphic->color.a, shown) << fps;
        site.Play(2);
        EXPECT_EQ(hold->backGraphic->color.a, 0) << fps;
        EXPECT_EQ(hold->indicatorRect->position().x, at.x) << fps;
        EXPECT_EQ(site.Money(), before + profit) << fps;
        const auto lengths = site.world->vibrator().Lengths();
        // The pulses of length 15 belong to a full indicator, so a release halfway must produce
        // none of them.
        EXPECT_EQ(std::count(lengths.begin(), lengths.end(), 15), 0) << fps;
    }
}

TEST(SiteInteraction, AnObjectWithBothAMachineAndACampPaysBothOnEachTap) {
    Site site;
    auto* triger = site.Find<game::EquipmentEventTriger>("Mine1_Excavator");
    game::CampInWorld* camp = site.world->app().FindObjectOfType<game::CampInWorld>();
    ASSERT_NE(camp, nullptr);
    // A camp already in the scene is attached to the excavator's trigger, so one tap has two
    // receivers.
    triger->campInWorld = camp;
    const auto profit = site.Find<game::Equipment>("Mine1_Excavator")->GetProfit();
    // The expected sum is the machine's profit plus the camp's profit times kProfitDoubling. The
    // cast makes that product a 64-bit one.
    const BigInteger both = profit + BigInteger(static_cast<std::int64_t>(camp->profit) *
                                                game::CampInWorld::kProfitDoubling);
    const BigInteger before = site.Money();
    site.script->Tap(site.ScreenPointOf("Mine1_Excavator"), 0.05);
    site.Play(0.5);
    EXPECT_EQ(site.Money(), before + both);
}

TEST(SiteInteraction, TwoObjectsHeldAtOnceTapEachOnItsOwnAndShareTheOneIndicator) {
    Site site;
    // Enough money for the dumper, which has to be bought before it can be held.
    site.money->Add(BigInteger::Pow(10, 9));
    site.Buy("Mine1_Dumper");
    site.Play(0.1);
    auto* hold = site.Find<game::HoldTapUI>(game::scenes::kHoldIndicatorName);
    const auto excavator = site.Find<game::Equipment>("Mine1_Excavator")->GetProfit();
    const auto dumper = site.Find<game::Equipment>("Mine1_Dumper")->GetProfit();
    // The finger down on the sky, and both machines told of a press: as a second finger would.
    site.script->Press({640, 700}).Wait(2).Release();
    site.Play(site.frame);
    const BigInteger before = site.Money();
    // The scripted pointer has only one finger, so the presses are handed straight to the two
    // triggers, 0.3 s apart.
    const engine::PointerEventData data;
    site.Find<game::EquipmentEventTriger>("Mine1_Excavator")->OnPointerDown(data);
    site.Play(0.3);
    site.Find<game::EquipmentEventTriger>("Mine1_Dumper")->OnPointerDown(data);
    site.Play(0.3);
    EXPECT_TRUE(hold->hold);
    EXPECT_GT(hold->backGraphic->color.a, 0);
    site.Play(1.2);
    // The first machine taps from about 1.1 s, the second from about 1.4 s after its press.
    const BigInteger paid = site.Money() - before;
    const auto lengths = site.world->vibrator().Lengths();
    // Each hold that fills adds its own three pulses, even though both show on the same indicator.
    EXPECT_EQ(std::count(lengths.begin(), lengths.end(), 15), 6);
    // At 1.8 s after the first press the excavator has been tapping for about 0.7 s and the dumper
    // for about 0.4 s. That is some 7 and 4 taps, and the bounds allow one more or one less of
    // each.
    EXPECT_GE(paid, excavator * BigInteger(6) + dumper * BigInteger(3));
    EXPECT_LE(paid, excavator * BigInteger(8) + dumper * BigInteger(5));
    // Lifting the one finger ends both.
    site.Play(0.5);
    // Slightly more than 2.3 s have passed since the finger went down for 2 s, so this amount
    // already holds all that the two presses paid, and the next second must add nothing.
    const BigInteger after = site.Money();
    site.Play(1);
    EXPECT_EQ(site.Money(), after);
    EXPECT_EQ(hold->backGraphic->color.a, 0);
}

TEST(SiteInteraction, BuyingAMineOpensTheSiteFurtherLeft) {
    Site site;
    game::ScrollCamera* scroll = game::ScrollCamera::Instance();
    const float before = scroll->leftBarrier;
    site.money->Add(BigInteger::Pow(10, 9));
    // The order matters: the first mine's machines are bought before the second mine.
    site.Buy("Mine1_Dumper");
    site.Buy("Mine1_Wash");
    site.Buy("Mine2_Riverbank");
    EXPECT_LT(scroll->leftBarrier, before);
    // Mines are counted from 0, so MinePosition(1) is the second mine, the one just bought. The
    // camera may go past it by the peek distance and no further.
    EXPECT_FLOAT_EQ(scroll->leftBarrier,
                    game::MinePosition(1).x - game::scenes::GameScrollTables().peek);
}

TEST(SiteInteraction, MachinesStandStillWhileTheTankIsEmpty) {
    Site site;
    auto* player = site.Find<game::Equipment>("Mine1_Excavator")
                       ->gameObject()
                       .GetComponentInChildren<engine::SequencePlayer>();
    ASSERT_NE(player, nullptr);
    site.Play(1.5);
    // On an empty tank the player stays in the Playing state while the root node's speed is 0.
    // Stillness therefore has to be read from the speed and the time, not from the state.
    ASSERT_EQ(player->state(), engine::PlayState::Playing);
    EXPECT_EQ(player->playableGraph().GetRootNode(0)->speed(), 0);
    const double still = player->time();
    site.Play(0.5);
    EXPECT_EQ(player->time(), still);

    game::FuelSystem::Instance()->Fill(false);
    site.Play(0.5);
    EXPECT_EQ(player->playableGraph().GetRootNode(0)->speed(), 1);
    // The time goes on from where it stood, on the same player, once the fuel has set the speed
    // back to 1.
    EXPECT_GT(player->time(), still);
}

TEST(SiteInteraction, BeltsAndBucketChainsRunOnlyWhileTheTankHasFuel) {
    Site site;
    site.money->Add(BigInteger::Pow(10, 12));
    // Listed mine by mine, so that each mine's machines are bought before the next mine.
    for (const char* name :
         {"Mine1_Dumper", "Mine1_Wash", "Mine2_Riverbank", "Mine2_Generator", "Mine2_Pump",
          "Mine2_Loader", "Mine3_OpenPit", "Mine3_Dozer", "Mine3_Conveyor", "Mine3_DredgeExcavator",
          "Mine4_Lagoon", "Mine4_DredgeDrill", "Mine4_DredgeBucket"})
        site.Buy(name);
    site.Play(1.5);
    const auto belts = site.world->app().FindObjectsOfType<game::BeltTextureScroll>();
    // The conveyor's belt and the bucket dredge's chain.
    ASSERT_GE(belts.size(), 2u);
    std::vector<engine::Vector2> still;
    for (const game::BeltTextureScroll* belt : belts) {
        ASSERT_NE(belt->beltMaterial, nullptr);
        still.push_back(belt->beltMaterial->GetTextureOffset(belt->textureName));
    }
    site.Play(0.5);
    // Exact equality is meant here: on an empty tank the offset must not creep at all, in either
    // direction.
    for (std::size_t i = 0; i < belts.size(); ++i) {
        const engine::Vector2 now = belts[i]->beltMaterial->GetTextureOffset("_BaseMap");
        EXPECT_EQ(now.x, still[i].x) << i;
        EXPECT_EQ(now.y, still[i].y) << i;
    }

    game::FuelSystem::Instance()->Fill(false);
    site.Play(0.5);
    // With fuel only x is compared, the direction in which every belt found here must have moved.
    for (std::size_t i = 0; i < belts.size(); ++i) {
        const engine::Vector2 now = belts[i]->beltMaterial->GetTextureOffset("_BaseMap");
        EXPECT_NE(now.x, still[i].x) << i;
    }
}

TEST(SiteInteraction, DrumsAndFansTurnOnlyWhileTheTankHasFuel) {
    Site site;
    site.money->Add(BigInteger::Pow(10, 9));
    for (const char* name : {"Mine1_Dumper", "Mine1_Wash", "Mine2_Riverbank", "Mine2_Generator"})
        site.Buy(name);
    site.Play(0.5);
    for (const char* name : {"Mine1_Wash", "Mine2_Generator"}) {
        const auto* spin = site.Find<game::Equipment>(name)
                               ->gameObject()
                               .GetComponentInChildren<game::SimpleRotate>();
        ASSERT_NE(spin, nullptr) << name;
        // A reference to the live transform, so each later read gives the current rotation, while
        // the value kept in still is a copy from this moment.
        const engine::Transform& part = spin->thisTransform->transform();
        const engine::Quaternion still = part.localRotation();
        site.Play(0.5);
        EXPECT_EQ(part.localRotation(), still) << name << " turns on an empty tank";

        game::FuelSystem::Instance()->Fill(false);
        site.Play(0.25);
        EXPECT_NE(part.localRotation(), still) << name << " stands still with fuel";
        // Empties the tank again and announces it, so that the next machine in the loop also
        // starts from a standstill.
        game::FuelSystem::Instance()->fuel = 0;
        game::FuelSystem::Instance()->SendTankStatusActions();
    }
}

// Every upgrade reports the purchase again; the tank's news still reaches each machine once.
TEST(SiteInteraction, ATankEventAfterManyPurchasesReachesEachMachineOnce) {
    Site site;
    // Prices must stay affordable through 100 rounds of upgrades on three machines.
    site.money->Add(BigInteger::Pow(10, 40));
    site.Buy("Mine1_Dumper");
    site.Buy("Mine1_Wash");
    const std::vector<const char*> machines = {"Mine1_Excavator", "Mine1_Dumper", "Mine1_Wash"};
    for (int i = 0; i < 100; ++i)
        for (const char* name : machines) site.Buy(name);
    std::vector<int> heard(machines.size(), 0);
    // Both events add to the same count, so one report of the tank's status must raise exactly one
    // of them on each machine. If every purchase had subscribed the machine anew, the count would
    // be far above 1. The index is captured by value because it changes with the loop.
    for (std::size_t i = 0; i < machines.size(); ++i) {
        auto* world = site.Find<game::EquipmentInWorld>(machines[i]);
        world->onFuelTankEmpty.AddListener([&heard, i] { ++heard[i]; });
        world->onFuelTankFilled.AddListener([&heard, i] { ++heard[i]; });
    }
    game::FuelSystem::Instance()->SendTankStatusActions();
    EXPECT_EQ(heard, std::vector<int>(machines.size(), 1));
}

TEST(SiteInteraction, TheMoneyCounterMakesItsTextOnlyWhenTheAmountChanges) {
    Site site;
    auto* counter = site.Find<game::MoneyCounter>(game::scenes::kMoneyCounterName);
    const int builds = counter->TextBuilds();
    site.Play(0.5);
    EXPECT_EQ(counter->TextBuilds(), builds);
    site.money->Add(BigInteger(1234567));
    // No frame is played between the payment and this check, so the text must be made by the
    // change of the amount itself, and only once.
    EXPECT_EQ(counter->TextBuilds(), builds + 1);
    EXPECT_EQ(counter->gameObject().GetComponentInChildren<engine::Text>()->text(),
              game::ConvertBigIntToString::ToLongString(site.Money()));
}
