/*
 * Paints the shop's pictures pixel by pixel into one horizontal strip of square RGBA cells.
 * MakeShopIcons allocates the strip fully transparent, runs one painter per cell and hands out
 * sprites that share the texture and differ only in their UV window. The painters stack flat
 * shapes through Cell, so the order of calls within a painter decides what stays visible. Each
 * shape is a yes-or-no coverage test that Fill evaluates at the pixel centres of its cell.
 */
#include "game/ui/shop/ShopIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "game/economy/EquipmentType.h"

namespace game {

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};
constexpr Rgb kYellow{246, 190, 28};
constexpr Rgb kOrange{236, 118, 24};
constexpr Rgb kDark{58, 60, 70};
constexpr Rgb kSteel{150, 156, 168};
constexpr Rgb kWater{70, 160, 220};

struct Point {
    float x, y;
};

// Paints one cell of the atlas in cell coordinates (0..kCellSize, y down); shapes later in
// the code cover earlier ones, like a flat illustration.
class Cell {
public:
    Cell(engine::Texture& atlas, int index) : atlas(atlas), left(index * ShopIcons::kCellSize) {}

    // Half-open on both axes, so rectangles that share an edge meet without overlapping: x from 2
    // to 62 covers columns 2 to 61.
    void Rect(float x0, float y0, float x1, float y1, Rgb c) {
        Fill(c, [&](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; });
    }
    void Circle(float cx, float cy, float radius, Rgb c) {
        Fill(c, [&](float x, float y) {
            return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
        });
    }
    // Distance is measured to the segment, not the endless line, so the ends come out round and
    // reach width / 2 past a and b.
    void Line(Point a, Point b, float width, Rgb c) {
        Fill(c, [&](float x, float y) { return SegmentDistance({x, y}, a, b) <= width / 2; });
    }
    void Polygon(std::initializer_list<Point> points, Rgb c) {
        const std::vector<Point> p(points);
        Fill(c, [&](float x, float y) { return Inside(p, {x, y}); });
    }

private:
    // Tests all 64 x 64 pixels for every shape. The loop bounds also clip: a shape that overhangs
    // its cell is cut off instead of spilling into the neighbouring picture.
    template <class Covers>
    void Fill(Rgb c, Covers covers) {
        for (int y = 0; y < ShopIcons::kCellSize; ++y) {
            for (int x = 0; x < ShopIcons::kCellSize; ++x) {
                if (!covers(x + 0.5f, y + 0.5f)) continue;
                // Rows are a whole atlas width apart, not a cell width. With 12 cells the atlas is
                // 768 wide, so pixel (0, 1) of cell 1 starts at byte (768 + 64) * 4 = 3328.
                std::uint8_t* px = &atlas.pixels[(static_cast<std::size_t>(y) * atlas.width +
                                                  static_cast<std::size_t>(left + x)) *
                                                 4];
                px[0] = c.r;
                px[1] = c.g;
                px[2] = c.b;
                px[3] = 255;
            }
        }
    }
    static float SegmentDistance(Point p, Point a, Point b) {
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float lengthSquared = dx * dx + dy * dy;
        // t is how far along a to b the nearest point lies; a zero-length segment uses a itself
        // and avoids dividing by zero. From (10, 44) to (54, 44), the point (32, 46) gives t = 0.5
        // and distance 2, outside a line of width 3.
        float t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0;
        t = std::clamp(t, 0.0f, 1.0f);
        return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
    }
    // Even-odd rule, so a polygon may be concave.
    static bool Inside(const std::vector<Point>& p, Point q) {
        bool inside = false;
        // j trails i and starts at the last point, so the closing edge is tested without repeating
        // the first point in the list.
        for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
            // Passes only for edges whose ends lie on different sides of q's height, which also
            // keeps the division below from meeting a horizontal edge's zero.
            if ((p[i].y > q.y) != (p[j].y > q.y) &&
                q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
                inside = !inside;
        }
        return inside;
    }

    engine::Texture& atlas;
    int left;
};

void Tracks(Cell& c, float x0, float x1, float y) {
    c.Rect(x0 + 4, y, x1 - 4, y + 10, kDark);
    c.Circle(x0 + 5, y + 5, 5, kDark);
    c.Circle(x1 - 5, y + 5, 5, kDark);
    // Rollers sit 8 apart: for x0 = 4 and x1 = 40 their centres are 10, 18, 26 and 34.
    for (float x = x0 + 6; x < x1 - 4; x += 8) c.Circle(x, y + 5, 2, kSteel);
}

// The dredge painters call this first, so that their machinery covers the hull.
void Pontoon(Cell& c) {
    c.Rect(2, 54, 62, 60, kWater);
    c.Polygon({{4, 44}, {60, 44}, {56, 54}, {8, 54}}, kOrange);
    c.Rect(6, 47, 58, 49, kYellow);
}

void Wheel(Cell& c, float x, float y, float radius) {
    c.Circle(x, y, radius, kDark);
    c.Circle(x, y, radius * 0.4f, kSteel);
}

void DrawExcavator(Cell& c) {
    Tracks(c, 4, 40, 50);
    c.Rect(6, 38, 38, 50, kYellow);
    c.Rect(10, 24, 24, 38, kYellow);
    c.Rect(13, 27, 21, 33, kSteel);
    c.Line({34, 40}, {44, 14}, 6, kOrange);
    c.Line({44, 14}, {56, 30}, 5, kOrange);
    c.Polygon({{50, 30}, {62, 30}, {58, 42}, {52, 40}}, kDark);
}

void DrawDumper(Cell& c) {
    c.Polygon({{2, 22}, {44, 16}, {40, 40}, {6, 40}}, kYellow);
    c.Rect(44, 24, 60, 42, kOrange);
    c.Rect(48, 27, 57, 33, kSteel);
    c.Rect(4, 40, 60, 46, kDark);
    Wheel(c, 14, 50, 8);
    Wheel(c, 48, 50, 8);
}

void DrawWash(Cell& c) {
    c.Polygon({{6, 8}, {58, 8}, {40, 32}, {24, 32}}, kYellow);
    c.Rect(24, 32, 40, 38, kOrange);
    c.Line({12, 10}, {10, 60}, 4, kDark);
    c.Line({52, 10}, {54, 60}, 4, kDark);
    c.Line({10, 44}, {54, 44}, 3, kDark);
    c.Circle(32, 46, 3, kWater);
    c.Circle(28, 54, 3, kWater);
    c.Circle(37, 56, 3, kWater);
}

void DrawGenerator(Cell& c) {
    c.Rect(4, 18, 60, 52, kYellow);
    c.Rect(4, 52, 60, 58, kDark);
    c.Rect(8, 22, 16, 48, kOrange);
    // A concave outline, which Inside can fill only because it counts edge crossings.
    c.Polygon({{38, 20}, {26, 38}, {34, 38}, {28, 50}, {44, 30}, {36, 30}, {42, 20}}, kDark);
}

void DrawPump(Cell& c) {
    c.Rect(6, 50, 58, 58, kDark);
    c.Circle(26, 34, 16, kYellow);
    c.Circle(26, 34, 6, kOrange);
    c.Rect(26, 14, 58, 24, kOrange);
    c.Rect(52, 10, 60, 28, kSteel);
    c.Rect(20, 46, 32, 52, kYellow);
}

void DrawLoader(Cell& c) {
    c.Rect(14, 30, 48, 46, kYellow);
    c.Rect(30, 14, 46, 30, kYellow);
    c.Rect(33, 17, 43, 25, kSteel);
    c.Line({18, 34}, {8, 44}, 5, kOrange);
    c.Polygon({{0, 38}, {12, 38}, {12, 54}, {2, 54}}, kDark);
    Wheel(c, 22, 50, 9);
    Wheel(c, 46, 50, 9);
}

void DrawDozer(Cell& c) {
    Tracks(c, 14, 60, 48);
    c.Rect(18, 30, 58, 48, kYellow);
    c.Rect(34, 14, 52, 30, kYellow);
    c.Rect(37, 17, 49, 25, kSteel);
    c.Line({18, 40}, {10, 40}, 4, kOrange);
    c.Polygon({{2, 26}, {10, 28}, {10, 58}, {2, 58}}, kOrange);
}

void DrawConveyor(Cell& c) {
    c.Line({6, 52}, {58, 14}, 8, kDark);
    // The same line again at half the width leaves a dark border 2 units wide on either side.
    c.Line({6, 52}, {58, 14}, 4, kYellow);
    c.Circle(6, 52, 5, kOrange);
    c.Circle(58, 14, 5, kOrange);
    c.Line({24, 40}, {24, 60}, 4, kOrange);
    c.Line({44, 26}, {44, 60}, 4, kOrange);
    c.Circle(30, 32, 4, kSteel);
    c.Circle(46, 20, 4, kSteel);
}

void DrawDredgeExcavator(Cell& c) {
    Pontoon(c);
    c.Rect(10, 30, 26, 44, kYellow);
    c.Line({24, 36}, {40, 12}, 5, kOrange);
    c.Line({40, 12}, {54, 30}, 4, kOrange);
    c.Polygon({{50, 30}, {60, 30}, {58, 40}, {52, 38}}, kDark);
}

void DrawDredgeDrill(Cell& c) {
    Pontoon(c);
    c.Polygon({{22, 44}, {32, 4}, {42, 44}}, kYellow);
    c.Polygon({{27, 44}, {32, 20}, {37, 44}}, kOrange);
    c.Line({32, 4}, {32, 62}, 3, kDark);
    c.Rect(8, 34, 20, 44, kYellow);
}

void DrawDredgeBucket(Cell& c) {
    Pontoon(c);
    c.Line({14, 18}, {52, 56}, 5, kDark);
    // 0.25 is exact in binary, so t reaches 1.0 and five circles are drawn, from (11, 21) to (49,
    // 59). The body painted next hides the first.
    for (float t = 0; t <= 1.0f; t += 0.25f) c.Circle(14 + 38 * t - 3, 18 + 38 * t + 3, 4, kOrange);
    c.Rect(6, 14, 22, 44, kYellow);
}

void DrawMapMarker(Cell& c) {
    // The disc hides the triangle's upper corners: at y = 30 it is about 17 wide to each side,
    // against the triangle's 16.
    c.Polygon({{16, 30}, {48, 30}, {32, 60}}, kOrange);
    c.Circle(32, 24, 18, kOrange);
    c.Circle(32, 24, 7, kYellow);
}

using Painter = void (*)(Cell&);
// By EquipmentType number.
constexpr Painter kEquipmentPainters[] = {
    DrawExcavator,    DrawDumper, DrawWash,     DrawGenerator,       DrawPump,
    DrawLoader,       DrawDozer,  DrawConveyor, DrawDredgeExcavator, DrawDredgeDrill,
    DrawDredgeBucket,
};
// Stops the build when the number of painters and the enum drift apart. It cannot see a wrong
// order, so the list has to be kept in enum order by hand.
static_assert(std::size(kEquipmentPainters) ==
              static_cast<std::size_t>(EquipmentType::Dredge_Bucket) + 1);

}  // namespace

ShopIcons MakeShopIcons() {
    constexpr int kCells = static_cast<int>(std::size(kEquipmentPainters)) + 1;
    auto atlas = std::make_shared<engine::Texture>();
    atlas->width = kCells * ShopIcons::kCellSize;
    atlas->height = ShopIcons::kCellSize;
    atlas->channels = 4;
    atlas->pixels.assign(static_cast<std::size_t>(atlas->width) * atlas->height * 4, 0);

    const auto area = [&](int index) {
        // A float, so that index / width is not an integer division: of 12 cells, cell 3 spans u
        // from 0.25 to 0.333.
        const float width = static_cast<float>(kCells);
        return engine::UvRect{index / width, 0, (index + 1) / width, 1};
    };
    ShopIcons icons;
    // Appending in painter order is what makes equipment[i] the picture of type number i; the last
    // cell is left for the marker.
    for (int i = 0; i < kCells - 1; ++i) {
        Cell cell(*atlas, i);
        kEquipmentPainters[i](cell);
        icons.equipment.push_back({atlas, area(i)});
    }
    Cell marker(*atlas, kCells - 1);
    DrawMapMarker(marker);
    icons.mapMarker = {atlas, area(kCells - 1)};
    return icons;
}

}  // namespace game
