#pragma once

#include "engine/input/EventTrigger.h"
#include "engine/scene/Object.h"

namespace engine {

// Follows one press from the trigger it went down on to its release: down to the trigger
// under the pointer, up back to that trigger, and a click when the release is over it too.
// The interface and the world each keep one; a press belongs to exactly one of them.
class PointerRouting {
public:
    // `hit` is the object under the pointer (null: nothing there).
    void Press(GameObject* hit, PointerEventData data);
    void Release(GameObject* hit, PointerEventData data);

    EventTrigger* pressedTrigger() const { return pressed.get(); }
    bool HasPress() const { return pressed.get() != nullptr; }

private:
    Ref<EventTrigger> pressed;
    Ref<GameObject> pressedObject;
};

}  // namespace engine
