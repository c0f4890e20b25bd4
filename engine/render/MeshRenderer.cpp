/*
 * Keeps the running application's list of enabled renderers, which OnEnable joins and OnDisable
 * leaves in constant time through the listIndex each renderer stores.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/app/Application.h"

namespace engine {

namespace {

struct MeshRendererList {
    std::vector<MeshRenderer*> renderers;
};

}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() {
    static const std::vector<MeshRenderer*> none;
    return Application::HasCurrent() ? Application::Current().Statics<MeshRendererList>().renderers
                                     : none;
}

void MeshRenderer::OnEnable() {
    auto& list = application().Statics<MeshRendererList>().renderers;
    listIndex = list.size();
    list.push_back(this);
}

void MeshRenderer::OnDisable() {
    // Swap with the last one: the order is the renderer's business, not the list's.
    auto& list = application().Statics<MeshRendererList>().renderers;
    // A renderer that is not found at its stored index leaves the list untouched.
    if (listIndex >= list.size() || list[listIndex] != this) return;
    list[listIndex] = list.back();
    // The moved renderer must learn its new slot, or its own OnDisable would not find it there.
    list[listIndex]->listIndex = listIndex;
    list.pop_back();
}

}  // namespace engine
