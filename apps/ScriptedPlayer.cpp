/*
 * Plays the game from one coroutine, which on each wake taps, then buys, then refills an empty
 * tank. Start sorts `buyables` into mines and equipment and finds the money, so the list must be
 * filled before it runs. The counters and the purchase list grow as the run goes on, and the
 * longest wait is worked out from that list.
 */
#include "apps/ScriptedPlayer.h"

#include <algorithm>
#include <optional>

#include "apps/SceneLookups.h"
#include "engine/app/Application.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/Currency.h"
#include "game/economy/Equipment.h"
#include "game/economy/FuelSystem.h"
#include "game/scenes/GameScene.h"
#include "game/time/RepeatingEvent.h"

namespace apps {

namespace {

// The first object of a chain has no predecessor and is open from the beginning.
bool IsAvailable(const game::BuyableObject& object) {
    const game::BuyableObject* previous = object.prevBuyableObject.get();
    return !previous || previous->IsPurchased();
}

}  // namespace

void ScriptedPlayer::Start() {
    for (game::BuyableObject* object : buyables) {
        if (auto* piece = dynamic_cast<game::Equipment*>(object)) {
            equipment.push_back(piece);
        } else {
            mines.push_back(object);
        }
    }
    // Without equipment `money` stays null, and BuyWhatItCan returns at once.
    if (!equipment.empty()) money = equipment.front()->moneyCurency.get();
    startedAt = engine::Time::time();
    StartCoroutine(Play());
}

engine::Routine ScriptedPlayer::Play() {
    // Two taps a second give a pause of 0.5 s. At zero or less the player still wakes once a
    // second to buy and refill, but does not tap.
    const double pause = tapsPerSecond > 0 ? 1.0 / tapsPerSecond : 1.0;
    for (;;) {
        co_await engine::WaitForSeconds(pause);
        if (tapsPerSecond > 0) Tap();
        BuyWhatItCan();
        FillWhenEmpty();
    }
}

// Prices are compared at each piece's current level; on a tie the earlier piece stays. With
// nothing owned there is no tap and no count.
void ScriptedPlayer::Tap() {
    game::Equipment* cheapest = nullptr;
    for (game::Equipment* piece : equipment)
        if (piece->IsPurchased() && (!cheapest || piece->GetPriceByLevel(piece->level) <
                                                      cheapest->GetPriceByLevel(cheapest->level)))
            cheapest = piece;
    if (!cheapest) return;
    // What a tap on the piece in the world pays: five times while the tap bonus runs.
    game::RepeatingEvent* bonus =
        game::RepeatingEvent::GetRepeatingEventByID(game::scenes::kTapBonusEvent);
    if (bonus && bonus->IsEvent()) {
        cheapest->MakeProfit(5);
        ++bonusTaps;
    } else {
        cheapest->MakeProfit();
    }
    ++taps;
}

void ScriptedPlayer::BuyWhatItCan() {
    if (!money) return;
    game::FuelSystem* fuel = game::FuelSystem::Instance();
    // Each pass makes one purchase and then prices everything afresh, since a purchase can open
    // the next object and change the money left. The guard ends a wake after 100 passes.
    for (int guard = 0; guard < 100; ++guard) {
        struct Offer {
            engine::BigInteger price;
            game::BuyableObject* object;
            bool tank;
        };
        std::optional<Offer> best;
        auto consider = [&](engine::BigInteger price, game::BuyableObject* object, bool tank) {
            // The strict comparison lets the earlier offer win a tie: mines, then equipment, then
            // the tank.
            if (price <= money->GetCurrency() && (!best || price < best->price))
                best = Offer{std::move(price), object, tank};
        };
        for (game::BuyableObject* mine : mines)
            if (!mine->IsPurchased() && IsAvailable(*mine)) consider(mine->GetPrice(), mine, false);
        // Owned pieces are offered too, so the next level of one competes with the first purchase
        // of another.
        for (game::Equipment* piece : equipment)
            if (IsAvailable(*piece)) consider(piece->GetPriceByLevel(piece->level), piece, false);
        // A tank that empties within a minute of idle profit is worth enlarging.
        if (fuel && fuel->GetTankSize() < fuel->GetAllEquipmentsProfit() * 60)
            consider(fuel->GetUpgradePrice(), nullptr, true);
        if (!best) return;

        const double at = engine::Time::time() - startedAt;
        if (best->tank) {
            fuel->Upgrade(false);
            ++tankUpgrades;
            purchases.push_back({at, "fuel tank", best->price.ToString()});
        } else if (best->object->Upgrade(false)) {
            std::string what = best->object->buyableObjectName;
            if (auto* piece = dynamic_cast<game::Equipment*>(best->object))
                what += " level " + std::to_string(piece->level);
            purchases.push_back({at, std::move(what), best->price.ToString()});
        } else {
            // A refused upgrade ends this wake's buying, as the next pass could pick the same
            // offer again.
            return;
        }
    }
}

void ScriptedPlayer::FillWhenEmpty() {
    game::FuelSystem* fuel = game::FuelSystem::Instance();
    if (fuel && fuel->GetFuel() <= 0) {
        fuel->Fill(false);
        ++fills;
    }
}

// Relies on `purchases` being in time order, as BuyWhatItCan appends them. Purchases at 10, 25 and
// 100 s with a limit of 60 give waits of 10 and 15, so 15; no purchases give 0.
double ScriptedPlayer::LongestWaitBetweenPurchases(double withinSeconds) const {
    double last = 0;
    double longest = 0;
    for (const Purchase& p : purchases) {
        if (p.atSecond > withinSeconds) break;
        longest = std::max(longest, p.atSecond - last);
        last = p.atSecond;
    }
    return longest;
}

}  // namespace apps
