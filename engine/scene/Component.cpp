/*
 * Connects a component to the application's lifecycle and scheduler, both reached through its
 * owner and scene. The owner is set when the component is attached, so none of this but TypeName
 * and StopCoroutine's argument can be used in a constructor.
 */
#include "engine/scene/Component.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeName.h"

namespace engine {

Transform& Component::transform() const {
    return owner->transform();
}

Application& Component::application() const {
    return owner->scene().application();
}

const std::string& Component::TypeName() const {
    // Cached on first use. During construction typeid gives the class being built, so a call there
    // would fix the wrong name.
    if (typeName.empty()) typeName = TypeNameOf(typeid(*this));
    return typeName;
}

bool Component::isActiveAndEnabled() const {
    return enabledFlag && !destroyed && owner->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabledFlag == value) return;
    enabledFlag = value;
    // Before Awake or on an inactive object only the flag changes; no hook is called.
    if (destroyed || !awoken || !owner->activeInHierarchy()) return;
    Lifecycle& lifecycle = application().lifecycle();
    Lifecycle::Walk walk(lifecycle);
    if (value) {
        lifecycle.Enable(*this);
        lifecycle.QueueStart(*this);
    } else {
        lifecycle.Disable(*this);
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    Application& app = application();
    if (destroyed || !owner->activeInHierarchy()) {
        app.log().Warning("Routine of '" + TypeName() + "' on '" + owner->name() +
                          "' not started: its object is inactive.");
        return {};
    }
    // Between frames the start counts for the frame before: with frameCount 8 it records 7, so a
    // one-frame wait can already end in frame 8.
    const auto frame = static_cast<std::int64_t>(app.time().frameCount) - (app.InFrame() ? 0 : 1);
    // The first step runs now and may end this component's life: that waits for the step.
    Lifecycle::Walk walk(app.lifecycle());
    return app.scheduler().Start(*this, std::move(routine), app.time().time, frame);
}

void Component::StopCoroutine(RoutineHandle handle) {
    application().scheduler().Stop(*this, handle);
}

void Component::StopAllCoroutines() {
    application().scheduler().StopAll(*this);
}

}  // namespace engine
