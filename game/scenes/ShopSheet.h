#pragma once

#include <vector>

namespace engine {
class Scene;
}

#include <string>

namespace game {
class BuyableObject;
class Currency;
class FuelShop;
class FuelSystem;
class ShopPages;
class Tax;
struct FuelPanel;
struct TaxPanel;
}  // namespace game

namespace game::scenes {

struct HudWindow;
struct MineHandles;

inline constexpr const char* kShopPagesName = "ShopPages";

// The shop sheet: a page per mine with the mine's row and its machines' rows, arrows between
// the pages, and the money and gem counters that shake when a purchase is refused. A machine's
// "show" button closes the sheet, so the camera's flight to it can be seen.
ShopPages& FillShopSheet(engine::Scene& scene, HudWindow& sheet,
                         const std::vector<MineHandles>& mines, Currency& money, Currency& premium);
// What the shop calls a mine ("Deep Shaft") or a machine ("Dredge Excavator").
std::string ShopItemName(const BuyableObject& item);
// The fuel panel (its shop's tank-empty and tank-full events the bar listens to).
FuelPanel FillFuelSheet(engine::Scene& scene, HudWindow& sheet, FuelSystem& fuel);
TaxPanel FillTaxSheet(engine::Scene& scene, HudWindow& sheet, Tax& tax);

}  // namespace game::scenes
