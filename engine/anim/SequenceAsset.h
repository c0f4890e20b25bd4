#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Keyframes.h"
#include "engine/math/Vector.h"

namespace engine {

// One track of a sequence: the local position, rotation (Euler degrees) and scale of one
// object over time. The sequence player binds it to an object by its name; an empty curve
// leaves that property alone.
struct SequenceTrack {
    std::string name;
    Keyframes<Vector3> localPosition;
    Keyframes<Vector3> localEulerAngles;
    Keyframes<Vector3> localScale;

    double duration() const {
        return std::max(
            {localPosition.duration(), localEulerAngles.duration(), localScale.duration()});
    }
};

// An authored sequence (a timeline): tracks that move objects over time, shared by every
// player that plays it. Its length is the latest key of any track unless set.
struct SequenceAsset {
    std::string name;
    std::vector<SequenceTrack> tracks;
    // Seconds; 0: up to the latest key.
    double length = 0;

    double duration() const {
        if (length > 0) return length;
        double latest = 0;
        for (const SequenceTrack& track : tracks) latest = std::max(latest, track.duration());
        return latest;
    }
};

}  // namespace engine
