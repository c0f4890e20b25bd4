/*
 * Turns a set of site records into the economy's game objects and wires them to one another by
 * pointer while they are made. The order follows those pointers: the currencies come first, then
 * the mines, machines, fuel and tax that are priced in them, then the timed events, services and
 * sounds. Each object worth reaching later is also noted in the handles, which is how the HUD's
 * builders find it. Refused records give back empty handles, so a caller checks `built()` before
 * it goes on.
 */
#include "game/scenes/GameScene.h"

#include "engine/scene/GameObject.h"
#include "game/core/GameSettings.h"
#include "game/economy/AllShopItems.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/Currency.h"
#include "game/economy/Equipment.h"
#include "game/economy/FuelSystem.h"
#include "game/economy/MineSlot.h"
#include "game/economy/Tax.h"
#include "game/scenes/TaxSchedule.h"
#include "game/services/AudioManager.h"
#include "game/services/Haptic.h"
#include "game/services/LocalNotificationsManager.h"
#include "game/services/MyAnalytics.h"
#include "game/services/SynthesizedSounds.h"
#include "game/time/OneTimeEvent.h"
#include "game/time/RepeatingEvent.h"
#include "game/time/TimeOutGame.h"

namespace game::scenes {

namespace {

// What every mine and piece of equipment holds alike: its name, prices, currencies, the
// predecessor that unlocks it and its numbers for analytics.
void AuthorBuyable(BuyableObject& object, const std::string& name, const std::string& price,
                   const std::string& donatePrice, Currency& money, Currency& premium,
                   BuyableObject* previous, std::size_t mine, std::size_t equipment) {
    // Prices stay decimal strings here, as a late machine's price of 1000000000000 is far beyond a
    // 32-bit integer. The currencies are kept by address, so both have to live as long as the
    // object does.
    object.buyableObjectName = name;
    object.startPrice = price;
    object.donatePrice = donatePrice;
    object.moneyCurency = &money;
    object.donateCurrency = &premium;
    object.prevBuyableObject = previous;
    // Mines count from 1, and equipment number 0 marks the mine itself. The second machine of the
    // third mine therefore gets 3 and 2, while that mine gets 3 and 0.
    object.mineNumber = static_cast<int>(mine);
    object.equipmentNumber = static_cast<int>(equipment);
}

}  // namespace

GameHandles BuildGameScene(engine::Scene& scene) {
    return BuildGameSceneFrom(scene, GameSiteRecords());
}

GameHandles BuildGameSceneFrom(engine::Scene& scene, const SiteRecords& t) {
    GameHandles h;
    // Checked before the first object is created, so refused records leave no half-built site
    // behind. The handles then go back with `money` null, which makes `built()` false.
    if (const std::string problem = CheckRecords(t); !problem.empty()) {
        scene.application().log().Error(problem);
        return h;
    }
    // Only the address is kept, and BuildDailyGift reads the gifts through it after this call has
    // returned. A temporary passed as `t` would be gone by then.
    h.records = &t;

    scene.CreateGameObject("GameSettings").AddComponent<GameSettings>();
    Currency& money = AddCurrency(scene, t.moneyName, t.moneyStart);
    Currency& premium = AddCurrency(scene, t.premiumName, t.premiumStart);
    h.money = &money;
    h.premium = &premium;

    // The site: each mine unlocks its first piece, each piece the next, and a mine's last
    // piece unlocks the next mine.
    engine::GameObject& site = scene.CreateGameObject("Site");
    // Declared outside the loop so that the chain runs on from mine to mine. The first mine has no
    // predecessor; with three machines in it, the second mine's predecessor is the third of them.
    BuyableObject* previous = nullptr;
    for (std::size_t m = 0; m < t.mines.size(); ++m) {
        const MineRecord& table = t.mines[m];
        engine::GameObject& mineObject = scene.CreateGameObject(table.name, &site);
        auto& mine = mineObject.AddComponent<BuyableObject>();
        AuthorBuyable(mine, table.name, table.price, table.donatePrice, money, premium, previous,
                      m + 1, 0);
        auto& slot = mineObject.AddComponent<MineSlot>();
        slot.buyableObject = &mine;
        // This reference points into the vector and holds only until the next mine is added, so it
        // must not be kept beyond one turn of the loop.
        MineHandles& handles = h.mines.emplace_back();
        handles.mine = &mine;
        handles.slot = &slot;

        previous = &mine;
        for (std::size_t e = 0; e < table.equipment.size(); ++e) {
            const EquipmentRecord& row = table.equipment[e];
            auto& equipment =
                scene.CreateGameObject(row.name, &mineObject).AddComponent<Equipment>();
            AuthorBuyable(equipment, row.name, row.startPrice, row.donatePrice, money, premium,
                          previous, m + 1, e + 1);
            equipment.startProfit = row.startProfit;
            // No world object writes the kind yet, so the scene does.
            equipment.eqType = row.type;
            // The slot and the handles get the machines in the same unlocking order.
            // BuildHudEvents relies on it when it lists the purchases from the handles.
            slot.equipments.push_back(&equipment);
            handles.equipment.push_back(&equipment);
            previous = &equipment;
        }
    }
    scene.CreateGameObject("AllShopItems").AddComponent<AllShopItems>();

    auto& fuel = scene.CreateGameObject("FuelSystem").AddComponent<FuelSystem>();
    fuel.startFuel = t.startFuel;
    fuel.startTankSize = t.startTankSize;
    fuel.startUpgradePrice = t.startUpgradePrice;
    fuel.donateUpgradePrice = t.donateUpgradePrice;
    fuel.moneyCurrency = &money;
    fuel.donateCurrency = &premium;
    h.fuel = &fuel;

    auto& tax = scene.CreateGameObject("Tax").AddComponent<Tax>();
    tax.moneyCurrency = &money;
    tax.donateCurrency = &premium;
    tax.procent = t.taxProcent;
    tax.payDonate = t.taxPayDonate;
    h.tax = &tax;

    engine::GameObject& events = scene.CreateGameObject("Events");
    auto& tapBonus = scene.CreateGameObject(kTapBonusEvent, &events).AddComponent<RepeatingEvent>();
    tapBonus.eventNameID = kTapBonusEvent;
    tapBonus.timeCalculateType = RepeatingEventTimeCalculateType::OutGameTimeCalculate;
    // Seconds: four to eight minutes between two bonuses, and half a minute to a minute for each.
    tapBonus.minTimeWithoutEvent = 240;
    tapBonus.maxTimeWithOutEvent = 480;
    tapBonus.minTimeInEvent = 30;
    tapBonus.maxTimeInEvent = 60;
    h.tapBonus = &tapBonus;
    h.taxDue = &AddTaxDueEvent(scene, events);

    auto& gift = scene.CreateGameObject(kDailyGiftEvent, &events).AddComponent<OneTimeEvent>();
    gift.eventTagName = kDailyGiftEvent;
    // 20 hours are 72000 seconds and 28 hours are 100800; `timeLeft` sets the first wait apart
    // from this range.
    gift.minTimeWait = 20 * 3600;
    gift.maxTimeWait = 28 * 3600;
    gift.timeLeft = 600;  // the first gift comes after ten minutes of play
    h.dailyGift = &gift;

    scene.CreateGameObject("TimeOutGame").AddComponent<TimeOutGame>();
    scene.CreateGameObject("MyAnalytics").AddComponent<MyAnalytics>();
    scene.CreateGameObject("LocalNotificationsManager").AddComponent<LocalNotificationsManager>();

    // Feedback: haptics, and the sounds on one mixer group that a settings switch mutes.
    auto& haptic = scene.CreateGameObject("Haptic").AddComponent<Haptic>();
    haptic.defaultRepeatTapticTime = 0.1f;
    h.haptic = &haptic;
    auto& audio = scene.CreateGameObject("AudioManager").AddComponent<AudioManager>();
    const auto mixer = engine::AudioMixer::Create("GameMixer");
    audio.audioMixer = mixer->AddGroup("Sounds");
    audio.soundsNormalSnapshot = mixer->AddSnapshot("Normal");
    audio.soundsMuteSnapshot = mixer->AddSnapshot("Mute");
    // Only the mute snapshot gives the group a volume here; the normal one is left as it was
    // created.
    audio.soundsMuteSnapshot->SetVolume(*audio.audioMixer, 0);
    // The entries are filled by position, so a field inserted into the sound's type would shift
    // the numbers after it. Two of them, the equipment tap and the button tap, give a seventh
    // value; the others leave it at its default.
    audio.sounds = {{AudioManager::kWorldSound, {}, WorldSoundClip(), 0.6f, 1, true},
                    {AudioManager::kEquipmentTap, {}, EquipmentTapClip(), 1, 1, false, 0.06f},
                    {AudioManager::kPurchase, {}, PurchaseClip(), 0.8f, 1, false},
                    {AudioManager::kRefusal, {}, RefusalClip(), 0.8f, 1, false},
                    {AudioManager::kButtonTap, {}, ButtonTapClip(), 0.7f, 1, false, 0.04f}};
    h.audio = &audio;
    return h;
}

}  // namespace game::scenes
