/*
 * Finds the trigger that answers for an object by climbing its ancestors, and runs a trigger's
 * listeners for one type of pointer event. PointerRouting picks a trigger through For and calls
 * its On methods, which all end in Run.
 */
#include "engine/input/EventTrigger.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"

namespace engine {

EventTrigger::Entry& EventTrigger::Add(EventTriggerType eventID,
                                       std::function<void(const PointerEventData&)> listener) {
    // The returned reference points into the vector, so it holds only until triggers next grows.
    Entry& entry = triggers.emplace_back();
    entry.eventID = eventID;
    entry.callback.AddListener(std::move(listener));
    return entry;
}

EventTrigger* EventTrigger::For(GameObject* object) {
    // A null object gives null. An object whose triggers are all switched off is passed over, and
    // its parent is asked instead.
    for (GameObject* o = object; o;) {
        for (EventTrigger* trigger : o->GetComponents<EventTrigger>())
            if (trigger->isActiveAndEnabled()) return trigger;
        Transform* parent = o->transform().parent();
        o = parent ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

void EventTrigger::Run(EventTriggerType type, const PointerEventData& data) {
    // Indexed by the enum's value, so the names must keep the order of EventTriggerType.
    static constexpr const char* kNames[] = {"OnPointerDown", "OnPointerUp", "OnPointerClick"};
    const char* what = kNames[static_cast<int>(type)];
    // By index, on a copy of each event: a listener may add entries while we run.
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        if (triggers[i].eventID != type) continue;
        const TriggerEvent callback = triggers[i].callback;
        application().Guarded(*this, what, [&] { callback.Invoke(data); });
    }
}

}  // namespace engine
