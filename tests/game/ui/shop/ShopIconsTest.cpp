/*
 * Judges the drawn icons by their pixels, with no stored picture to compare against. PixelsOf cuts
 * one icon out of the shared texture by its horizontal uv range and takes the full height, as the
 * icons stand side by side in a single row. The tests then compare these byte lists with one
 * another or count colours in them.
 */
#include "game/ui/shop/ShopIcons.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

using game::ShopIcons;

namespace {

// The RGBA bytes of one icon's area, row by row.
std::vector<std::uint8_t> PixelsOf(const game::IconSprite& icon) {
    const engine::Texture& t = *icon.texture;
    // The product can land just below a whole column; adding 0.5 before the cast turns 63.999 into
    // 64 instead of 63.
    const int x0 = static_cast<int>(icon.uv.u0 * t.width + 0.5f);
    const int x1 = static_cast<int>(icon.uv.u1 * t.width + 0.5f);
    std::vector<std::uint8_t> out;
    for (int y = 0; y < t.height; ++y)
        for (int x = x0; x < x1; ++x)
            for (int k = 0; k < 4; ++k)
                out.push_back(t.pixels[(static_cast<std::size_t>(y) * t.width + x) * 4 + k]);
    return out;
}

}  // namespace

TEST(ShopIcons, ThereIsOneSquareIconPerEquipmentKindAndEachIsADifferentPicture) {
    const ShopIcons icons = game::MakeShopIcons();
    ASSERT_EQ(icons.equipment.size(), 11u);
    std::vector<std::vector<std::uint8_t>> seen;
    for (const game::IconSprite& icon : icons.equipment) {
        ASSERT_EQ(icon.texture, icons.equipment[0].texture) << "one atlas";
        const std::vector<std::uint8_t> pixels = PixelsOf(icon);
        // Lists of different length would count as different pictures, so the size is settled
        // before the comparison.
        ASSERT_EQ(pixels.size(), std::size_t{ShopIcons::kCellSize} * ShopIcons::kCellSize * 4);
        for (const auto& other : seen) EXPECT_NE(pixels, other);
        seen.push_back(pixels);
    }
    EXPECT_NE(PixelsOf(icons.mapMarker), seen[0]);
}

TEST(ShopIcons, EachIconIsAWarmSilhouetteOnATransparentGround) {
    const ShopIcons icons = game::MakeShopIcons();
    for (std::size_t i = 0; i < icons.equipment.size(); ++i) {
        const std::vector<std::uint8_t> px = PixelsOf(icons.equipment[i]);
        int opaque = 0, warm = 0;
        for (std::size_t p = 0; p < px.size(); p += 4) {
            // Only fully transparent pixels are skipped; a half transparent edge counts as part of
            // the shape.
            if (px[p + 3] == 0) continue;
            ++opaque;
            // Construction yellow and orange: strong red, little blue.
            warm += px[p] > 200 && px[p + 2] < 80;
        }
        const int area = ShopIcons::kCellSize * ShopIcons::kCellSize;
        // The shape must cover more than a sixth and less than four fifths of its cell, and more
        // than a third of it must be warm, which leaves room for darker details.
        EXPECT_GT(opaque, area / 6) << "icon " << i << " is too faint to read";
        EXPECT_LT(opaque, area * 4 / 5) << "icon " << i << " is a block, not a shape";
        EXPECT_GT(warm, opaque / 3) << "icon " << i << " is not mostly yellow or orange";
    }
}
