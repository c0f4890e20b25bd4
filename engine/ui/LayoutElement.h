#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/Instantiate.h"

namespace engine {

// What an interface object asks of the layout group it sits in, per axis (x: width, y: height),
// in canvas units. A value below 0 is not set: the object's own content answers instead (a
// Text its lines, a group its children, anything else 0).
// - minSize: never given less, even when the group has no room for it (it then overflows);
// - preferredSize: given when there is room (between the minimums and the preferred sizes a
//   group shares out in proportion);
// - flexibleSize: a share of the room left once every child has its preferred size, in
//   proportion to the siblings' shares (0: none).
// With ignoreLayout the group neither places nor counts the object: it keeps its own anchors.
class LayoutElement : public Component, public Copyable {
public:
    Vector2 minSize{-1, -1};
    Vector2 preferredSize{-1, -1};
    Vector2 flexibleSize{-1, -1};
    bool ignoreLayout = false;

    Component& CopyTo(GameObject& target) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
