#pragma once

namespace game {

// One step of the scroll camera's drag: how far the rig was asked to move along x (positive
// to the right) and the game time it happened at.
struct ScrollPoint {
    float xScrollPath = 0;
    float time = 0;
};

}  // namespace game
