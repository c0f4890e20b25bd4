#pragma once

#include <vector>

#include "engine/input/PointerEventData.h"
#include "engine/scene/Component.h"
#include "engine/signal/EditorEvent.h"

namespace engine {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick };

// The pointer events an object answers, wired as editor events. A press goes to the trigger
// on the object under the pointer (or the nearest ancestor that has one); its release goes
// back to that same trigger, wherever the pointer is by then; a click follows the release
// when the pointer came up over the same trigger it went down on.
class EventTrigger : public Component {
public:
    using TriggerEvent = EditorEvent<const PointerEventData&>;
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        TriggerEvent callback;
    };

    // Run in list order; an object may hold several entries of one type.
    std::vector<Entry> triggers;

    // Adds an entry with one listener and returns it, as scene builders do.
    Entry& Add(EventTriggerType eventID, std::function<void(const PointerEventData&)> listener);

    void OnPointerDown(const PointerEventData& data) { Run(EventTriggerType::PointerDown, data); }
    void OnPointerUp(const PointerEventData& data) { Run(EventTriggerType::PointerUp, data); }
    void OnPointerClick(const PointerEventData& data) { Run(EventTriggerType::PointerClick, data); }

    // The trigger that answers for an object: its own, or its nearest ancestor's, active and
    // enabled; null when none does.
    static EventTrigger* For(GameObject* object);

private:
    void Run(EventTriggerType type, const PointerEventData& data);
};

}  // namespace engine
