#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

// The sun: a directional light shining along its transform's +z. The renderer uses the first
// one that is enabled on an active object (in creation order); with none, RenderSettings'
// default sun shines.
class Light : public Component {
public:
    Color color{1.0f, 0.96f, 0.88f, 1};
    float intensity = 1;

    Vector3 Direction() const;

    static Light* main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
