/*
 * Serves one shared set of layout values and derives mine positions from it.
 */
#include "game/world/SiteLayout.h"

namespace game {

const SiteLayoutTables& SiteLayout() {
    static const SiteLayoutTables tables;
    return tables;
}

engine::Vector3 MinePosition(std::size_t index) {
    // Index 2 gives x = -52.
    return {-SiteLayout().mineSpacing * static_cast<float>(index), 0, 0};
}

}  // namespace game
