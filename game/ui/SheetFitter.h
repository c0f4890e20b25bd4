#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Keeps a window's sheet, designed for an upright phone, whole on any screen: it shrinks the
// sheet (never grows it) to the room between the top and bottom gaps, and on a screen too
// low for that (a landscape window) lets the sheet cover the top gap too. It sits on the
// window's own object, whose rectangle is the room the sheet has; the sheet stands on the
// bottom gap.
class SheetFitter : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::RectTransform> sheet;  // anchored and pivoted at its bottom centre
    engine::Vector2 designSize{1048, 1410};
    float topGap = 290;
    float bottomGap = 220;
    // Below this scale the top gap is given up for a bigger sheet.
    float smallestScaleWithGaps = 0.85f;
    float edge = 16;

    // The scale the sheet gets in a room of `room` canvas units, and whether it gives up the
    // top gap for it.
    float ScaleFor(engine::Vector2 room, bool* coversTop = nullptr) const;
    // The sheet is out (sliding or shown) over the top gap.
    bool CoversTop() const;

protected:
    void Update() override;

private:
    bool givesUpTopGap = false;
};

// Hides what sits in the top gap (the money and gem counters) while a sheet covers it, so
// a landscape window shows no counter half behind a sheet.
class HideWhileSheetsCover : public engine::Component {
public:
    // Authored.
    std::vector<engine::Ref<SheetFitter>> sheets;
    std::vector<engine::Ref<engine::GameObject>> hidden;

protected:
    void LateUpdate() override;
};

}  // namespace game
