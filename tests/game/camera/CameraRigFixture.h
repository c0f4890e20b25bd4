#pragma once

#include <functional>
#include <memory>

#include "engine/input/Input.h"
#include "engine/input/PointerSystems.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

// A camera rig at the origin looking along +z, on a 1280 x 720 screen, with the pointer
// systems installed and the pointer played by a script through the real frame loop.
class CameraRigFixture {
public:
    using Extra = std::function<void(engine::Scene&, engine::GameObject& rig)>;

    explicit CameraRigFixture(const Extra& extra, double fps = 60) : frame(1.0 / fps) {
        world = std::make_unique<TestWorld>(
            [&](engine::Scene& s) {
                engine::Screen::SetSize(1280, 720);
                rig = &s.CreateGameObject("Rig");
                camera = &s.CreateGameObject("Camera", rig).AddComponent<engine::Camera>();
                camera->fieldOfView = 40;
                extra(s, *rig);
            },
            WorldProcess{}, false);
        engine::InstallPointerSystems(world->app());
        engine::Input::Of(world->app()).SetPointerSource(script);
        world->Frame(frame);
    }

    // The scroll camera's touch point for a screen point at this ray distance.
    float TouchPoint(engine::Vector2 at, float rayDistance) const {
        return camera->ScreenPointToRay({at.x, at.y, 0}).direction.x * rayDistance;
    }
    void Play(double seconds) {
        const int frames = static_cast<int>(seconds / frame + 0.5);
        world->Frames(frames, frame);
    }
    float RigX() const { return rig->transform().position().x; }

    double frame;
    std::shared_ptr<engine::ScriptedPointer> script = std::make_shared<engine::ScriptedPointer>();
    std::unique_ptr<TestWorld> world;
    engine::GameObject* rig = nullptr;
    engine::Camera* camera = nullptr;
};

}  // namespace testing_support
