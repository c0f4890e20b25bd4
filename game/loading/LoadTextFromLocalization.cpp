/*
 * Activates one tip object at the start and lets Dissolve fade the background behind it.
 */
#include "game/loading/LoadTextFromLocalization.h"

#include "engine/app/Application.h"
#include "game/loading/LoadingFade.h"

namespace game {

void LoadTextFromLocalization::Start() {
    if (textsGO.empty()) {
        application().log().Error("LoadTextFromLocalization: no tips on '" + gameObject().name() +
                                  "'; nothing is shown.");
        return;
    }
    const int index = application().random().Range(0, static_cast<int>(textsGO.size()));
    if (engine::GameObject* tip = textsGO[index].get()) tip->SetActive(true);
    if (image) image->color.a = 1;
    // Only the image fades; the tip's own text keeps its opacity until Dissolve destroys this
    // component's object.
    StartCoroutine(Dissolve(*this, showTime, dissolveSpeed, alpha, [this](float value) {
        if (image) image->color.a = value;
    }));
}

}  // namespace game
