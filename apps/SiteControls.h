#pragma once

#include "engine/app/Application.h"
#include "engine/scene/Component.h"

namespace apps {

// What a player does with the world on a screen, until the world's own tapping and the scroll
// camera are part of the game scene: a click on a bought machine pays one tap of its profit,
// and a drag that did not start on the interface slides the camera rig along the site.
// Programs with a screen call it once, after the game scene has loaded.
void InstallSiteControls(engine::Application& app);

// Slides its object (the camera rig) along x by what the pointer moved, so the ground under
// the finger stays under the finger.
class SiteDrag : public engine::Component {
public:
    // World units across the screen's height at the rig's distance.
    float viewHeight = 18;

protected:
    void Update() override;

private:
    bool dragging = false;
    float lastX = 0;
};

}  // namespace apps
