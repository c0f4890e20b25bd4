#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/input/PointerBlocker.h"
#include "engine/input/PointerEventSource.h"
#include "engine/input/PointerRouting.h"
#include "engine/input/PointerState.h"
#include "engine/scene/Object.h"

namespace engine {

class Application;
class GameObject;

// The input of one application: the primary pointer latched once per frame from its source,
// and which of the pointer's presses the interface took. (The screen's size and density are
// engine::Screen's.)
//
// Latch runs at the very start of a frame (before the fixed steps), so every part of a frame
// reads one pointer state. At most one press or release is taken per frame; what came after
// it waits for the next frame, so a press and release that arrive between two frames show as
// a press in one frame and a release in the next.
class Input {
public:
    static Input& Of(Application& app);
    // The running application's input.
    static Input& Current();

    void SetPointerSource(std::shared_ptr<PointerEventSource> source) { eventSource = source; }
    PointerEventSource* source() const { return eventSource.get(); }

    void Latch(double unscaledTime);

    const PointerState& pointer() const { return state; }

    // The interface overlay registers itself once a canvas is enabled.
    void AddBlocker(PointerBlocker& blocker);
    void RemoveBlocker(PointerBlocker& blocker);

    // Whether the pointer is over an interface element that takes the pointer, this frame.
    bool IsPointerOverInterface() const { return InterfaceTarget() != nullptr; }
    // Whether the press in progress (from its frame to the frame of its release) began on the
    // interface. Such a press never reaches the world: no world trigger and no camera drag
    // may act on it.
    bool IsPressOnInterface() const { return pressOnInterface; }
    // The frontmost interface object under the pointer this frame, or null. A frame with a
    // press or a release finds it as the frame starts; any other frame only when asked, since
    // walking every canvas for a pointer that does nothing is a good part of a steady frame.
    GameObject* InterfaceTarget() const {
        if (!targetFound) FindTarget();
        return interfaceTarget.get();
    }

    PointerRouting& interfaceRouting() { return interfacePresses; }
    PointerRouting& worldRouting() { return worldPresses; }

private:
    void TakeOneTransition();
    void FindTarget() const;

    std::shared_ptr<PointerEventSource> eventSource;
    PointerState state;
    std::vector<PointerEvent> pending;
    std::vector<PointerBlocker*> blockers;  // in the order they were added
    mutable Ref<GameObject> interfaceTarget;
    mutable bool targetFound = false;
    bool pressOnInterface = false;
    PointerRouting interfacePresses;
    PointerRouting worldPresses;
};

}  // namespace engine
