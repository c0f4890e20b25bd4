#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

// Sets its own object active or inactive at creation: an object authored visible in the
// editor can start the game hidden.
class SceneObject_Extentions : public engine::Component {
public:
    engine::Ref<engine::GameObject> go;  // its own object, taken at creation
    bool awakeSceneObjectActive = true;

protected:
    void Awake() override;
};

}  // namespace game
