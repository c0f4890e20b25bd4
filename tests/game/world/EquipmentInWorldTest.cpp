/*
 * Checks what a tap on a mine's machine or camp does, step by step, and how the machines in the
 * world are tied to the mine's pieces and to the fuel tank. TapSite builds a scene from the real
 * game components and gives the tap's reading steps, the message, the vibrator, the audio backend,
 * the store and the currency one shared journal, so a test can compare the order of effects across
 * services. Entries made while the scene is created are moved to atCreation, so a test starts with
 * an empty journal. Each test builds a site of its own, acts on it, then reads the journal, the
 * balance or the listener counts.
 */
#include "game/world/EquipmentInWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/platform/services/VibratorService.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/RecordingAudio.h"
#include "game/camera/MoveCameraAtPoint.h"
#include "game/camera/ScrollCamera.h"
#include "game/economy/Currency.h"
#include "game/economy/FuelSystem.h"
#include "game/economy/MineSlot.h"
#include "game/services/AudioManager.h"
#include "game/services/Haptic.h"
#include "game/services/SynthesizedSounds.h"
#include "game/time/RepeatingEvent.h"
#include "game/world/CampInWorld.h"
#include "game/world/EuipmentsMineSlot.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestWorld.h"

using engine::BigInteger;
using testing_support::Journal;
using testing_support::TestWorld;
using Entries = std::vector<std::string>;

namespace {

// The two steps of a tap that only read, and the message, written to the journal as they
// happen; everything else is journaled by the real services behind the tap.
class JournaledEquipmentInWorld : public game::EquipmentInWorld {
public:
    // TapSite sets this right after adding the component; the overrides below write through it, so
    // it has to point at a journal before the first tap.
    Journal* journal = nullptr;

protected:
    // The entry is written before the base is asked, so it marks that the tap reached this step,
    // whatever the answer; the base result is passed on and the tap branches as usual.
    bool IsScrolling() const override {
        journal->Add("scroll guard");
        return EquipmentInWorld::IsScrolling();
    }
    bool IsTapBonusRunning() const override {
        journal->Add("X5TapBonus lookup");
        return EquipmentInWorld::IsTapBonusRunning();
    }
    // Only kBonusMessageColor is written as red and any other colour as white, so the word tells a
    // bonus tap from an ordinary one rather than checking the colour's value.
    void ShowTapMessage(const std::string& text, engine::Color color) const override {
        journal->Add("message " + text + (color == kBonusMessageColor ? " red" : " white"));
        EquipmentInWorld::ShowTapMessage(text, color);
    }
};

struct JournalVibrator : engine::VibratorService {
    Journal* journal = nullptr;
    // Only the duration is kept, so "haptic 3" stands for a pulse of 3 ms.
    void Vibrate(std::int64_t milliseconds, int, bool) override {
        journal->Add("haptic " + std::to_string(milliseconds));
    }
};

// Plays nothing; journals each clip started.
struct JournalAudio : engine::AudioBackend {
    Journal* journal = nullptr;
    engine::RecordingAudio inner;
    Voice CreateVoice() override { return inner.CreateVoice(); }
    void DestroyVoice(Voice v) override { inner.DestroyVoice(v); }
    void SetClip(Voice v, const std::shared_ptr<const engine::AudioClip>& c) override {
        inner.SetClip(v, c);
    }
    void SetGain(Voice v, float g) override { inner.SetGain(v, g); }
    void SetPitch(Voice v, float p) override { inner.SetPitch(v, p); }
    void SetLooping(Voice v, bool l) override { inner.SetLooping(v, l); }
    void Play(Voice v) override {
        // The voice handle was made by inner, so the clip that SetClip stored for it is looked up
        // there too.
        inner.Play(v);
        journal->Add("sound " + inner.Find(v)->clipName());
    }
    void Stop(Voice v) override { inner.Stop(v); }
    bool IsPlaying(Voice v) override { return inner.IsPlaying(v); }
};

// A small site: money, one mine with two pieces (the first bought at level 1 with a start
// profit of 750, so it earns 1,500), a camp, the tank, the bonus event and the services a tap
// reaches. `extraWorld` adds a third world object the mine has no piece for.
struct TapSite {
    // The order matters: saved values go into the store first, then the scene is built on top of
    // them, and only then are the store and currency hooks attached, so that writes made during
    // creation are not journaled.
    explicit TapSite(bool bonusRunning = false, bool extraWorld = false) {
        TestWorld::Process process;
        // These keys are made of the names the components get below, "Piece" with "_LVL" and
        // "Mine" with "_Purchased", so a name and its key have to change together. Next has no
        // saved level.
        process.store->SetInt("Piece_LVL", 1);
        process.store->SetString("Mine_Purchased", "TRUE");
        process.store->SetString("FUEL", "0");
        // The process brings no vibrator or audio of its own; the scene callback provides the
        // journaling ones instead.
        process.vibrator = nullptr;
        process.audio = nullptr;
        world = std::make_unique<TestWorld>(
            [&](engine::Scene& s) {
                auto& app = engine::Application::Current();
                // Both objects already exist here, because the default member initialisers finish
                // before the constructor body runs.
                vibrator->journal = audio->journal = &journal;
                app.Provide<engine::VibratorService>(vibrator);
                app.Provide<engine::AudioBackend>(audio);
                money = &s.CreateGameObject("Money").AddComponent<game::Currency>();
                money->currencyName = "Money";
                auto& mineObject = s.CreateGameObject("Mine");
                auto& slotWorld = mineObject.AddComponent<game::EuipmentsMineSlot>();
                auto& mine = mineObject.AddComponent<game::BuyableObject>();
                mine.buyableObjectName = "Mine";
                mine.moneyCurency = money;
                mine.donateCurrency = money;
                auto& slot = mineObject.AddComponent<game::MineSlot>();
                slot.buyableObject = &mine;
                // Links the purchase chain: Piece follows the mine, and Next follows Piece.
                game::BuyableObject* previous = &mine;
                for (const char* name : {"Piece", "Next"}) {
                    auto& piece =
                        s.CreateGameObject(name, &mineObject).AddComponent<game::Equipment>();
                    piece.buyableObjectName = name;
                    piece.startProfit = "750";
                    piece.startPrice = "10";
                    piece.moneyCurency = money;
                    piece.donateCurrency = money;
                    piece.prevBuyableObject = previous;
                    previous = &piece;
                    slot.equipments.push_back(&piece);
                    auto& w = piece.gameObject().AddComponent<JournaledEquipmentInWorld>();
                    w.journal = &journal;
                    w.equipmentType = game::EquipmentType::Wash;
                    w.onNotPurchased.AddListener(
                        [this, name] { journal.Add(std::string("not purchased ") + name); });
                    // The world objects are listed in the same order as slot.equipments, because
                    // the two lists are matched by position: entry 0 gets Piece and entry 1 gets
                    // Next.
                    slotWorld.equipmentsInWorld.emplace_back(&w);
                    pieces.push_back(&piece);
                    worlds.push_back(&w);
                }
                // Spare is added to the world list only, which leaves three world objects for two
                // pieces. Its listener would give it away in the journal if it were launched.
                if (extraWorld) {
                    auto& w = s.CreateGameObject("Spare").AddComponent<JournaledEquipmentInWorld>();
                    w.journal = &journal;
                    w.onNotPurchased.AddListener([this] { journal.Add("not purchased Spare"); });
                    slotWorld.equipmentsInWorld.emplace_back(&w);
                }
                slotWorld.mineSlot = &slot;
                slotWorld.cameraBarrier = -40;
                camp = &s.CreateGameObject("Camp").AddComponent<game::CampInWorld>();
                camp->profit = 7;
                camp->moneyCurrency = money;

                auto& fuel = s.CreateGameObject("Fuel").AddComponent<game::FuelSystem>();
                fuel.moneyCurrency = money;
                fuel.donateCurrency = money;
                auto& bonus = s.CreateGameObject("Bonus").AddComponent<game::RepeatingEvent>();
                bonus.eventNameID = "X5TapBonus";
                bonus.timeCalculateType =
                    game::RepeatingEventTimeCalculateType::InGameOnlyTimeCalculate;
                bonus.timeLeft = 1000;
                // Decides which pay a tap gives: 1,500 for Piece when false, 7,500 when true.
                bonus.isEvent = bonusRunning;
                auto& rig = s.CreateGameObject("Rig");
                scroll = &rig.AddComponent<game::ScrollCamera>();
                scroll->cameraTransform = &rig;
                mover = &rig.AddComponent<game::MoveCameraAtPoint>();
                mover->cameraTransform = &rig;
                mover->onCameraTargetSelected.AddListener(
                    [this] { journal.Add("camera follows"); });
                s.CreateGameObject("Haptic").AddComponent<game::Haptic>();
                auto& sound = s.CreateGameObject("Audio").AddComponent<game::AudioManager>();
                sound.sounds = {{"EquipmentTap", {}, game::EquipmentTapClip(), 1, 1, false}};
            },
            std::move(process));
        world->store().onWrite = [this](std::string_view key) {
            journal.Add("saved " + std::string(key));
        };
        changed = money->onCurencyChanged.Subscribe<&TapSite::Announced>(this);
        // Keeps the entries from creation for the launch test, then clears the journal so that a
        // tap's entries can be compared whole.
        atCreation = journal.entries;
        journal.Clear();
    }
    void Announced(const BigInteger& amount) { journal.Add("announced " + amount.ToString()); }

    Entries atCreation;
    // Declared before world, so it is destroyed after it: the listeners and hooks inside the world
    // write here until the world is gone.
    Journal journal;
    std::shared_ptr<JournalVibrator> vibrator = std::make_shared<JournalVibrator>();
    std::shared_ptr<JournalAudio> audio = std::make_shared<JournalAudio>();
    std::unique_ptr<TestWorld> world;
    game::Currency* money = nullptr;
    std::vector<game::Equipment*> pieces;
    std::vector<JournaledEquipmentInWorld*> worlds;
    game::CampInWorld* camp = nullptr;
    game::ScrollCamera* scroll = nullptr;
    game::MoveCameraAtPoint* mover = nullptr;
    // Declared last, so the subscription ends before the world that owns the currency is
    // destroyed.
    engine::Subscription changed;
};

}  // namespace

// The whole journal is compared, so a missing, extra or swapped step fails. The guard and the
// bonus lookup come before any effect, and the new balance is saved before it is announced, so a
// listener never hears of money that is not yet in the store.
TEST(EquipmentInWorld, TheRoadOfOneTapIsOneJournalInItsOrder) {
    struct Case {
        bool bonus;
        Entries road;
    };
    // Start profit 750 at level 1 pays 1,500. The bonus multiplies that by five to 7,500 and turns
    // the message red, while the other steps stay the same.
    const Case cases[] = {
        {false,
         {"scroll guard", "X5TapBonus lookup", "saved Currency_Money", "announced 1500",
          "message $ 1,500 white", "camera follows", "haptic 3", "sound EquipmentTap"}},
        {true,
         {"scroll guard", "X5TapBonus lookup", "saved Currency_Money", "announced 7500",
          "message $ 7,500 red", "camera follows", "haptic 3", "sound EquipmentTap"}},
    };
    for (const Case& c : cases) {
        TapSite site(c.bonus);
        site.worlds[0]->TapToMakeMoney();
        EXPECT_EQ(site.journal.entries, c.road) << c.bonus;
        EXPECT_EQ(site.money->GetCurrency(), BigInteger(c.bonus ? 7500 : 1500));
        // The pay became durable as one scope.
        EXPECT_EQ(site.world->store().TransactionDepth(), 0);
    }
}

// The one "scroll guard" entry comes from the machine; the camp is not a journaling class, so its
// silence shows only that it had no effect. The final balance of exactly 1,500 also proves that
// the earlier taps paid nothing.
TEST(EquipmentInWorld, ATapWhileScrollingDoesNothingAndAnAnchoredCameraStaysPut) {
    TapSite site;
    site.scroll->inScroll = true;
    site.worlds[0]->TapToMakeMoney();
    site.camp->OnCampTap();
    EXPECT_EQ(site.journal.entries, (Entries{"scroll guard"}));
    EXPECT_EQ(site.money->GetCurrency(), BigInteger(0));

    site.scroll->inScroll = false;
    site.mover->MoveCameraAtAlways(&site.camp->gameObject());
    // Cleared after anchoring, so that anything the anchoring itself journals is not counted as
    // the tap's.
    site.journal.Clear();
    site.worlds[0]->TapToMakeMoney();
    EXPECT_EQ(site.journal.Count("camera follows"), 0u);
    EXPECT_EQ(site.money->GetCurrency(), BigInteger(1500));
}

// With a profit of 7 a tap pays 7 x 2 = 14, and in the bonus 14 x 5 = 70. The counts of one show
// that a camp tap gives the same haptic, sound and camera move as a machine tap, each a single
// time.
TEST(EquipmentInWorld, ACampPaysTwiceItsProfitAndTenTimesDuringTheBonus) {
    for (const bool bonus : {false, true}) {
        TapSite site(bonus);
        site.camp->OnCampTap();
        EXPECT_EQ(site.money->GetCurrency(), BigInteger(bonus ? 70 : 14));
        EXPECT_EQ(site.journal.Count("haptic 3"), 1u);
        EXPECT_EQ(site.journal.Count("sound EquipmentTap"), 1u);
        EXPECT_EQ(site.journal.Count("camera follows"), 1u);
    }
}

TEST(EquipmentInWorld, TheMineSlotLaunchesOnlyAsManyWorldObjectsAsTheMineHasPieces) {
    TapSite site(false, true);
    // Both pieces report through onNotPurchased during creation, even Piece with its saved level
    // of 1, and Spare does not appear.
    EXPECT_EQ(site.atCreation, (Entries{"not purchased Piece", "not purchased Next"}));
    EXPECT_EQ(site.worlds[0]->equipment.get(), site.pieces[0]);
    EXPECT_EQ(site.worlds[1]->equipment.get(), site.pieces[1]);
    // The fixture sets Wash on the world object only, so finding it on the piece shows that the
    // launch hands the type over.
    EXPECT_EQ(site.pieces[0]->eqType, game::EquipmentType::Wash);
}

// A long game reports a purchase after every upgrade: the tank's events must still reach the
// machine once, and leave with it.
TEST(EquipmentInWorld, OneTankPairPerWorldObjectHoweverManyPurchasesAndItGoesWithTheObject) {
    TapSite site;
    game::FuelSystem* fuel = game::FuelSystem::Instance();
    auto* piece = site.worlds[0];
    EXPECT_EQ(piece->TankHandlerPairs(), 1u);
    // Taken while the object already holds its one pair, so it is the number that has to stay the
    // same through the upgrades.
    const std::size_t listeners = fuel->onTankEmpty.Count();
    int empties = 0;
    piece->onFuelTankEmpty.AddListener([&] { ++empties; });
    // Enough money for all five upgrades; the ASSERT stops the test if one is refused, since the
    // count of 5 below would then mean nothing.
    site.money->Add(BigInteger(1000000));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(site.pieces[0]->Upgrade(false));
    EXPECT_EQ(piece->TankHandlerPairs(), 1u);
    EXPECT_EQ(fuel->onTankEmpty.Count(), listeners);
    // Each upgrade told the tank status once.
    EXPECT_EQ(empties, 5);

    // A frame runs before the count is read, so the handler has to be gone by the end of that
    // frame, not at the moment of Destroy. The piece pointer is not used after this.
    site.world->app().Destroy(piece->gameObject());
    site.world->Frame();
    // Exactly one fewer: the destroyed object takes its own handler along and leaves the other
    // listeners in place.
    EXPECT_EQ(fuel->onTankEmpty.Count(), listeners - 1);
    fuel->SendTankStatusActions();  // reaches nothing that is gone
}

// No purchase happens here. The mine is saved as purchased, so the barrier has already taken the
// slot's cameraBarrier of -40 by the time the site is built.
TEST(EquipmentInWorld, BuyingTheMineMovesTheScrollBarrierLeft) {
    TapSite site;
    EXPECT_FLOAT_EQ(site.scroll->leftBarrier, -40);
}
