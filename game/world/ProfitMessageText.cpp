/*
 * Runs one reusable floating text. Starting it shows the object, sets the label and replaces any
 * flight in progress; the flight routine then moves and fades the label frame by frame until it
 * hides the object. The copying methods let a prepared text serve as a template.
 */
#include "game/world/ProfitMessageText.h"

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"

namespace game {

void ProfitMessageText::StartText(const std::string& text, engine::Vector2 position,
                                  float messageSpeed, engine::Vector2 finalPositionOffset,
                                  engine::Color color) {
    // Must come before the routine starts, since hiding the object ends its routines.
    gameObject().SetActive(true);
    textLabel->SetText(text);
    textLabel->color = color;
    textTransform->SetPosition(position);
    startTextColor = textLabel->color;
    speed = messageSpeed;
    // Two flights at once would both write the position and colour of the same label.
    StopCoroutine(flight);
    flight = StartCoroutine(TextDying(position, position + finalPositionOffset));
}

void ProfitMessageText::Deactivate() {
    gameObject().SetActive(false);
}

engine::Routine ProfitMessageText::TextDying(engine::Vector2 startPosition,
                                             engine::Vector2 finalPosition) {
    float lerp = 0;
    for (;;) {
        // At speed 2 and frames of 0.125 s the drawn values are 0, 0.25, 0.5 and 0.75. The next
        // value is 1, which ends the loop after the wait, so the end point itself is not drawn. A
        // speed of zero would never end.
        const float t = std::clamp(lerp, 0.0f, 1.0f);
        textTransform->SetPosition(startPosition + (finalPosition - startPosition) * t);
        textLabel->color = {startTextColor.r, startTextColor.g, startTextColor.b, 1 - lerp};
        lerp += speed * static_cast<float>(engine::Time::deltaTime());
        co_await engine::WaitForEndOfFrame();
        if (lerp >= 1) break;
    }
    flight = {};
    // Hiding the object ends this routine too; nothing may follow it.
    Deactivate();
}

engine::Component& ProfitMessageText::CopyTo(engine::GameObject& target) const {
    ProfitMessageText& copy = target.AddComponent<ProfitMessageText>();
    // Only the authored references and the enabled flag are copied, not a running flight. They
    // still point at the source's objects until RemapReferences exchanges them for the copies.
    copy.textLabel = textLabel;
    copy.textTransform = textTransform;
    copy.SetEnabled(enabled());
    return copy;
}

void ProfitMessageText::RemapReferences(const engine::CopyMap& map) {
    textLabel = map.Map(textLabel.get());
    textTransform = map.Map(textTransform.get());
}

}  // namespace game
