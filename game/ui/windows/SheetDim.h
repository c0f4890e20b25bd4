#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "game/ui/windows/UIWindow.h"

namespace game {

// A translucent dark layer over the site while any of `windows` is out (sliding in, shown or
// sliding out), so an open sheet reads as in front of a dimmed world instead of an empty
// sky. It fades in and out with the sheets and takes the pointer while it shows: a press
// beside a sheet neither taps a machine nor scrolls the camera.
class SheetDim : public engine::Component {
public:
    // Authored.
    std::vector<engine::Ref<UIWindow>> windows;
    engine::Ref<engine::Image> layer;
    float opacity = 0.55f;
    float fadeSpeed = 6;  // of the full opacity, per second

    bool AnyWindowOut() const;

protected:
    void LateUpdate() override;

private:
    float shown = 0;
};

}  // namespace game
