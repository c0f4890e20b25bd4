/*
 * Looks the key up afresh at each enable and hands the result to the label; an empty key leaves
 * the authored text alone.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/app/Application.h"
#include "engine/platform/services/LocalizationService.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace engine {

void LocalizedText::OnEnable() {
    auto* localization = application().Service<LocalizationService>();
    Text* label = GetComponent<Text>();
    if (!localization || !label || key.empty()) return;
    label->SetText(localization->Localize(key));
}

}  // namespace engine
