/*
 * Copies the bar by adding a new component and carrying over its enabled flag.
 */
#include "game/ui/widgets/CircelProgressBar.h"

#include "engine/scene/GameObject.h"

namespace game {

engine::Component& CircelProgressBar::CopyTo(engine::GameObject& target) const {
    CircelProgressBar& copy = target.AddComponent<CircelProgressBar>();
    copy.SetEnabled(enabled());
    return copy;
}

}  // namespace game
