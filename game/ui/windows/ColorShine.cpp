#include "game/ui/windows/ColorShine.h"

#include "engine/app/Application.h"

namespace game {

namespace {
struct Registry {
    std::vector<engine::Ref<ColorShine>> shines;
};
}  // namespace

std::vector<engine::Ref<ColorShine>>& ColorShine::allColorShines() {
    return engine::Application::Current().Statics<Registry>().shines;
}

void ColorShine::ShineAll() {
    const auto& shines = allColorShines();
    // By index: a shine's first step may create effects, and so grow the registry.
    for (std::size_t i = 0; i < shines.size(); ++i) {
        ColorShine* shine = shines[i].get();
        if (shine && shine->isActiveAndEnabled()) shine->Shine();
    }
}

void ColorShine::Awake() {
    allColorShines().push_back(this);
    ColorShineEffect::Awake();
}

}  // namespace game
