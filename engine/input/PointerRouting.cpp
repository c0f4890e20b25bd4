#include "engine/input/PointerRouting.h"

#include "engine/scene/GameObject.h"

namespace engine {

void PointerRouting::Press(GameObject* hit, PointerEventData data) {
    EventTrigger* trigger = EventTrigger::For(hit);
    pressed = trigger;
    pressedObject = trigger ? &trigger->gameObject() : nullptr;
    if (!trigger) return;
    data.pointerPress = pressedObject.get();
    data.pointerCurrent = hit;
    trigger->OnPointerDown(data);
}

void PointerRouting::Release(GameObject* hit, PointerEventData data) {
    const Ref<EventTrigger> trigger = pressed;
    pressed = nullptr;
    if (!trigger) return;
    data.pointerPress = pressedObject.get();
    data.pointerCurrent = hit;
    pressedObject = nullptr;
    const bool click = EventTrigger::For(hit) == trigger.get();
    if (trigger->isActiveAndEnabled()) trigger->OnPointerUp(data);
    // The up listener may have switched the trigger off or destroyed it: a trigger that no
    // longer answers gets no click.
    if (click && trigger && trigger->isActiveAndEnabled()) trigger->OnPointerClick(data);
}

}  // namespace engine
