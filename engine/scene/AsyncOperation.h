#pragma once

namespace engine {

// A scene load under way. The scene manager owns the load and flips the flags when the new
// scene has taken over; the caller keeps the operation (by shared pointer) and polls it once
// a frame. It outlives the scene that asked for it, which a single-mode load destroys.
struct AsyncOperation {
    // True once the new scene is loaded and its creation calls have run.
    bool isDone = false;
    // 0 until the load runs, 1 once it is done (loads here happen in one go).
    float progress = 0;
    // The load was refused (a scene not in the list, or the application closing): isDone
    // then stays false for good, so a waiting loading scene stays on screen.
    bool refused = false;
};

}  // namespace engine
