#pragma once

#include <algorithm>
#include <string>

#include "engine/anim/Keyframes.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

// A short authored motion of one object, played by an Animator. Position and scale are
// relative to where the object rests when the clip starts, so one clip (a pop, a bob) serves
// every object; the colour goes to whatever the animator is told to colour. An empty track
// leaves its property alone.
struct AnimationClip {
    std::string name;
    Keyframes<Vector3> positionOffset;  // added to the resting local position
    Keyframes<Vector3> scaleFactor;     // multiplies the resting local scale, axis by axis
    Keyframes<Color> color;
    // Starts over at its end until another clip is triggered.
    bool loop = false;

    // The latest key of any track.
    double length() const {
        return std::max({positionOffset.duration(), scaleFactor.duration(), color.duration()});
    }
};

}  // namespace engine
