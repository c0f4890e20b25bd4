/*
 * Moves one fade value towards 1 while some window's panel is out and towards 0 otherwise, and
 * derives the layer's alpha and active state from it.
 */
#include "game/ui/windows/SheetDim.h"

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"

namespace game {

bool SheetDim::AnyWindowOut() const {
    for (const engine::Ref<UIWindow>& window : windows) {
        const UIWindow* w = window.get();
        const engine::RectTransform* panel = w ? w->menuRectTransform.get() : nullptr;
        // A panel parked below the screen, as a hidden one is for its first second, is not out.
        if (panel && panel->gameObject().activeInHierarchy() && panel->ScreenRect().yMax() > 0)
            return true;
    }
    return false;
}

void SheetDim::LateUpdate() {
    engine::Image* image = layer.get();
    if (!image) return;
    const float target = AnyWindowOut() ? 1.0f : 0.0f;
    if (shown != target) {
        // Unscaled time lets the fade run on while the game's time scale is 0.
        const float step = fadeSpeed * static_cast<float>(engine::Time::unscaledDeltaTime());
        // Limited to the target so it lands exactly: at speed 6 and 0.05 s frames it reads 0.3,
        // 0.6, 0.9, 1.
        shown = target > shown ? std::min(target, shown + step) : std::max(target, shown - step);
        image->color.a = opacity * shown;
    }
    engine::GameObject& object = image->gameObject();
    const bool visible = shown > 0;
    // The component must sit on an object other than the layer, or this would end its own updates.
    if (object.activeSelf() != visible) object.SetActive(visible);
}

}  // namespace game
