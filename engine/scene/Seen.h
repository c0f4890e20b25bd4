#pragma once

namespace engine {

class Application;
class GameObject;

// What the last drawn frame showed: each object whose renderer was inside the camera's view,
// with all its ancestors. Work that only shows on screen, such as a machine's running motion,
// may rest while its object is unseen. When no frame was drawn just before this one (a run
// without a screen, a test), everything counts as seen, so nothing rests there.

// The renderer's reports: that this frame draws the world (what it does not mark is unseen),
// and each object it draws.
void MarkWorldDrawn(Application& app);
void MarkSeen(GameObject& object);
// Whether the frame before this one drew the object or something under it.
bool WasSeen(const GameObject& object);

}  // namespace engine
