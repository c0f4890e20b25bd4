#pragma once

#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/signal/EditorEvent.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Slides one interface panel between its hidden and its shown anchored position. Each frame
// the panel covers the fraction moveSpeed x frame time of the distance still to go, and is
// put exactly on the target once within minDistance of it. A window that has arrived shows
// shines every visible registered highlight (ColorShine::ShineAll).
//
// The window deactivates its panel when hidden, so it must sit on another object: on the
// panel (or above it) its routines would end with the panel and it could never show again.
class UIWindow : public engine::Component {
public:
    // Authored.
    bool blockUiWindow = false;
    engine::Ref<engine::RectTransform> menuRectTransform;
    engine::Vector2 showPosition;
    engine::Vector2 hidePosition;
    float moveSpeed = 1;
    float minDistance = 1;
    engine::EditorEvent<> onWindowShow;    // showing begins, after its first step
    engine::EditorEvent<> onWindowShowed;  // arrived at the shown position
    engine::EditorEvent<> onWindowHide;    // hiding begins, after its first step
    engine::EditorEvent<> onWindowHided;   // arrived at the hidden position, still active
    // State: true from the end of a show slide until the next Hide.
    bool showed = false;

    // Both take over from the slide under way, from where the panel is; while blocked they do
    // nothing at all.
    void Show();
    void Hide();
    bool IsShowed() const { return showed; }
    void SetBlockUiWindow(bool block) { blockUiWindow = block; }

protected:
    void Awake() override;

private:
    engine::Routine DisableWindow();
    engine::Routine ShowNumerator();
    engine::Routine HideNumerator();
    // One frame's step of the slide towards target.
    void MoveTowards(engine::RectTransform& panel, engine::Vector2 target) const;
    // The panel, or null with a warning naming what was asked of it.
    engine::RectTransform* Panel(const char* operation);
};

}  // namespace game
