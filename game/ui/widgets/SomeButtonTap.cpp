/*
 * Routes static tap calls to the relay that woke last, remembered in per-application state.
 */
#include "game/ui/widgets/SomeButtonTap.h"

#include "engine/app/Application.h"

namespace game {

SomeButtonTap::ClassState& SomeButtonTap::State() {
    return engine::Application::Current().Statics<ClassState>();
}

void SomeButtonTap::Awake() {
    // Replaces any earlier relay, which does not take over again when this one is destroyed.
    State().last = this;
}

engine::EditorEvent<>* SomeButtonTap::onButtonTap() {
    SomeButtonTap* relay = State().last.get();
    return relay ? &relay->onSomeButtonTap : nullptr;
}

void SomeButtonTap::ButtonTapStatic() {
    SomeButtonTap* relay = State().last.get();
    if (!relay) return;
    relay->application().Guarded(*relay, "ButtonTapStatic",
                                 [relay] { relay->onSomeButtonTap.Invoke(); });
}

void SomeButtonTap::ButtonTap() {
    onSomeButtonTap.Invoke();
}

}  // namespace game
