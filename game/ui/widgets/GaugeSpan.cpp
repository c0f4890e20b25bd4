/*
 * Refits a progress bar's end position to its track's current width each frame; an eased bar takes
 * up the new end in its own next Update.
 */
#include "game/ui/widgets/GaugeSpan.h"

#include <algorithm>

namespace game {

void GaugeSpan::LateUpdate() {
    SimpleProgressBar* b = bar.get();
    const engine::RectTransform* t = track.get();
    if (!b || !t) return;
    const float span = std::max(0.0f, t->rect().width - markerLength);
    if (fillsTrack)
        if (engine::RectTransform* fill = b->progressRect.get()) fill->sizeDelta.x = span;
    const float was = b->maxAnchPosition.x - b->minAnchPosition.x;
    const float now = span - b->minAnchPosition.x;
    if (now == was) return;
    engine::RectTransform* marker = b->progressRect.get();
    // Measured before the end moves: with a range of 0 to 200 and the marker at 50 the share is
    // 0.25, so a new end of 300 puts it at 75.
    const float share =
        marker && was != 0 ? (marker->anchoredPosition.x - b->minAnchPosition.x) / was : 0;
    b->maxAnchPosition.x = span;
    // Direct mode places only when told: put the marker where its share now lies.
    if (!b->updateEveryFrame) b->UpdateProgressData(share);
}

}  // namespace game
