/*
 * Picks one tip as the component awakes and leaves the timing to Dissolve, whose callback writes
 * each new opacity to label and background alike.
 */
#include "game/loading/LoadGameText.h"

#include "engine/app/Application.h"
#include "game/loading/LoadingFade.h"

namespace game {

namespace {

void SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic) graphic->color.a = alpha;
}

}  // namespace

void LoadGameText::Awake() {
    if (texts.empty()) {
        application().log().Error("LoadGameText: no tips on '" + gameObject().name() +
                                  "'; nothing is shown.");
        return;
    }
    // The index is used unchecked, so this relies on the empty test above and on Range leaving out
    // its upper bound.
    const int index = application().random().Range(0, static_cast<int>(texts.size()));
    if (text) text->SetText(texts[index]);
    SetAlpha(text.get(), 1);
    SetAlpha(image.get(), 1);
    StartCoroutine(Dissolve(*this, showTime, dissolveSpeed, alpha, [this](float value) {
        SetAlpha(text.get(), value);
        SetAlpha(image.get(), value);
    }));
}

}  // namespace game
