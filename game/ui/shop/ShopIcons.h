#pragma once

#include <vector>

#include "game/ui/shop/IconSprite.h"

namespace game {

// The shop's flat pictures, drawn in code into one atlas so the game ships no image files:
// one per equipment kind (by EquipmentType number) and a map marker for "show in world".
struct ShopIcons {
    static constexpr int kCellSize = 64;

    std::vector<IconSprite> equipment;
    IconSprite mapMarker;
};

// Draws the atlas; every call makes a new texture, so build it once per scene.
ShopIcons MakeShopIcons();

}  // namespace game
