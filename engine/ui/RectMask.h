#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Instantiate.h"

namespace engine {

// Clips what its object's children draw to its object's rectangle, and lets the pointer reach
// them only inside it: the window of a scrolling list. Its own graphics are not clipped.
// Masks inside masks clip to the overlap of both.
class RectMask : public Component, public Copyable {
public:
    Component& CopyTo(GameObject& target) const override;
};

}  // namespace engine
