#include "apps/SceneLookups.h"

#include "game/economy/BuyableObject.h"
#include "game/economy/Currency.h"
#include "game/economy/Equipment.h"

namespace apps {

std::vector<game::BuyableObject*> Buyables(const game::scenes::GameHandles& game) {
    std::vector<game::BuyableObject*> all;
    for (const game::scenes::MineHandles& mine : game.mines) {
        if (mine.mine) all.push_back(mine.mine);
        for (game::Equipment* piece : mine.equipment)
            if (piece) all.push_back(piece);
    }
    return all;
}

std::vector<game::Currency*> Currencies(const game::scenes::GameHandles& game) {
    std::vector<game::Currency*> both;
    if (game.money) both.push_back(game.money);
    if (game.premium) both.push_back(game.premium);
    return both;
}

void BuyEverything(const game::scenes::GameHandles& game, const engine::BigInteger& gift) {
    if (game.money) game.money->Add(gift);
    for (game::BuyableObject* object : Buyables(game))
        if (!object->IsPurchased()) object->Upgrade(false);
}

}  // namespace apps
