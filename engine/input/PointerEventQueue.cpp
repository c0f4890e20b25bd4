/*
 * Collects pointer callbacks in order until the input takes them, and remembers the last position
 * and whether the pointer is down so that Cancel can end a press.
 */
#include "engine/input/PointerEventQueue.h"

namespace engine {

void PointerEventQueue::Press(Vector2 position) {
    queued.push_back({PointerEvent::Kind::Press, position});
    lastPosition = position;
    down = true;
}

void PointerEventQueue::Move(Vector2 position) {
    queued.push_back({PointerEvent::Kind::Move, position});
    lastPosition = position;
}

void PointerEventQueue::Release(Vector2 position) {
    queued.push_back({PointerEvent::Kind::Release, position});
    lastPosition = position;
    down = false;
}

void PointerEventQueue::Cancel() {
    // Release clears down, so a second Cancel adds nothing.
    if (down) Release(lastPosition);
}

void PointerEventQueue::TakeEvents(double, std::vector<PointerEvent>& out) {
    out.insert(out.end(), queued.begin(), queued.end());
    queued.clear();
}

}  // namespace engine
