#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/signal/EditorEvent.h"

namespace game {

// A relay that lets any code announce a button tap through one event wired in the scene (a
// click sound, a haptic tick), without holding a reference to whoever listens.
class SomeButtonTap : public engine::Component {
public:
    // Authored.
    engine::EditorEvent<> onSomeButtonTap;

    // The shared event: the onSomeButtonTap of the relay created last; null while no relay
    // has been created, or once that relay is destroyed (its event went with it).
    static engine::EditorEvent<>* onButtonTap();

    // Fires the shared event; does nothing without one. A listener that fails is logged and
    // does not break off the caller (a purchase that announces its tap goes on).
    static void ButtonTapStatic();
    // Fires this relay's own event.
    void ButtonTap();

protected:
    void Awake() override;

private:
    struct ClassState {
        engine::Ref<SomeButtonTap> last;
    };
    static ClassState& State();
};

}  // namespace game
