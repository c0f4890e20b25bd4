#include "game/ui/SheetFitter.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

float SheetFitter::ScaleFor(engine::Vector2 room, bool* coversTop) const {
    if (coversTop) *coversTop = false;
    const auto scaleBelow = [&](float top) {
        const float byHeight = (room.y - top - bottomGap) / designSize.y;
        const float byWidth = (room.x - 2 * edge) / designSize.x;
        return std::clamp(std::min(byHeight, byWidth), 0.05f, 1.0f);
    };
    const float withGap = scaleBelow(topGap);
    if (withGap >= smallestScaleWithGaps) return withGap;
    // A low screen (a landscape window): the sheet covers the money counter (it shows its
    // own) and keeps the bar below it in reach.
    const float covering = scaleBelow(edge);
    if (covering <= withGap) return withGap;
    if (coversTop) *coversTop = true;
    return covering;
}

bool SheetFitter::CoversTop() const {
    const engine::RectTransform* panel = sheet.get();
    // Parked below the screen, as a hidden sheet is, it covers nothing.
    return givesUpTopGap && panel && panel->gameObject().activeInHierarchy() &&
           panel->ScreenRect().yMax() > 0;
}

void SheetFitter::Update() {
    if (engine::RectTransform* panel = sheet.get()) {
        const engine::Rect room = engine::RectTransform::FrameOf(gameObject()).rect;
        const float scale = ScaleFor({room.width, room.height}, &givesUpTopGap);
        // Only on a change: a new scale makes every text on the sheet lay itself out again.
        if (panel->transform().localScale() != engine::Vector3{scale, scale, 1})
            panel->transform().SetLocalScale({scale, scale, 1});
    }
}

void HideWhileSheetsCover::LateUpdate() {
    bool covered = false;
    for (const engine::Ref<SheetFitter>& sheet : sheets)
        if (const SheetFitter* fitter = sheet.get(); fitter && fitter->CoversTop()) covered = true;
    for (const engine::Ref<engine::GameObject>& object : hidden)
        if (engine::GameObject* o = object.get(); o && o->activeSelf() == covered)
            o->SetActive(!covered);
}

}  // namespace game
