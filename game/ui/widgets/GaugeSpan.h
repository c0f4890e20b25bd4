#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/SimpleProgressBar.h"

namespace game {

// Keeps a gauge's full mark at the end of its track when the layout gives the track a new
// width: the bar's marker moves between its minimum and `track`'s width less the marker's
// length, and keeps its share of the way when the width changes. A fill (`fillsTrack`) is a
// marker as wide as the track, hung with its right edge at the track's left: it slides in
// under the track's mask, so it always spans the track exactly when full.
class GaugeSpan : public engine::Component {
public:
    // Authored.
    engine::Ref<SimpleProgressBar> bar;
    engine::Ref<engine::RectTransform> track;
    float markerLength = 0;
    bool fillsTrack = false;

protected:
    void LateUpdate() override;
};

}  // namespace game
