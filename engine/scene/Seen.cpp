#include "engine/scene/Seen.h"

#include <cstdint>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// One more than the last frame that drew the world.
struct SeenFrames {
    std::uint64_t lastMark = 0;
};

}  // namespace

void MarkWorldDrawn(Application& app) {
    app.Statics<SeenFrames>().lastMark = app.time().frameCount + 1;
}

void MarkSeen(GameObject& object) {
    const std::uint64_t mark = object.scene().application().time().frameCount + 1;
    // Stops at an ancestor already marked by a sibling: each object is marked once a frame.
    for (GameObject* o = &object; o && o->seenMark != mark;) {
        o->seenMark = mark;
        const Transform* parent = o->transform().parent();
        o = parent ? &parent->gameObject() : nullptr;
    }
}

bool WasSeen(const GameObject& object) {
    Application& app = object.scene().application();
    const std::uint64_t lastMark = app.Statics<SeenFrames>().lastMark;
    // Marks of the frame before this one read frameCount (this frame) as their value.
    if (lastMark != app.time().frameCount) return true;
    return object.seenMark == lastMark;
}

}  // namespace engine
