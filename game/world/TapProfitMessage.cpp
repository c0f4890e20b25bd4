/*
 * Builds a ring of floating texts from one template and hands each message to the next slot.
 * AddProfitMessages lays out the template and the holder; Awake then copies the template into the
 * pool, and ShowMessage sends text, start, speed and end offset to the copy under the cursor. The
 * pool size counts only at Awake, while speed and offsets are read at each message and so can
 * change later.
 */
#include "game/world/TapProfitMessage.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void TapProfitMessage::Awake() {
    if (!profitTextTemplate) {
        if (profitTextPoolSize > 0)
            application().log().Warning("TapProfitMessage on '" + gameObject().name() +
                                        "': no profitTextTemplate; no profit message will show.");
        return;
    }
    // A negative size is clamped first: cast to size_t it would become huge and make reserve
    // throw. The loop below then runs zero times.
    profitTextMessagesPool.reserve(static_cast<std::size_t>(std::max(profitTextPoolSize, 0)));
    for (std::int32_t i = 0; i < profitTextPoolSize; ++i) {
        engine::GameObject& copy =
            engine::Instantiate(profitTextTemplate->gameObject(), &gameObject());
        ProfitMessageText* message = copy.GetComponent<ProfitMessageText>();
        // A copy without the component still takes a slot, so the pool's count matches its size;
        // ShowMessage shows nothing on that slot's turn.
        profitTextMessagesPool.emplace_back(message);
        if (message) message->Deactivate();
    }
}

void TapProfitMessage::ShowMessage(const std::string& text, engine::Vector2 position,
                                   engine::Color messageColor) {
    if (profitTextMessagesPool.empty()) return;
    engine::Random& random = application().random();
    // Either corner may be the smaller one; the offset lies between them.
    const float rx = random.Range(std::min(finalPositionOffset.x, finalPositionOffsetTwo.x),
                                  std::max(finalPositionOffset.x, finalPositionOffsetTwo.x));
    const float ry = random.Range(std::min(finalPositionOffset.y, finalPositionOffsetTwo.y),
                                  std::max(finalPositionOffset.y, finalPositionOffsetTwo.y));
    // Fractions become pixels of the present screen size: {0, 1} at 1280 x 720 gives {0, 720}, one
    // screen height.
    const engine::Vector2 offset{rx * static_cast<float>(engine::Screen::width()),
                                 ry * static_cast<float>(engine::Screen::height())};
    const std::size_t count = profitTextMessagesPool.size();
    // The cursor is a public field, so it is brought back into range before it indexes the pool.
    // Three slots are used as 0, 1, 2, 0.
    if (poolCursor < 0 || static_cast<std::size_t>(poolCursor) >= count) poolCursor = 0;
    if (ProfitMessageText* message = profitTextMessagesPool[poolCursor].get())
        message->StartText(text, position, speed, offset, messageColor);
    ++poolCursor;
    if (static_cast<std::size_t>(poolCursor) >= count) poolCursor = 0;
}

ProfitMessages AddProfitMessages(engine::Scene& scene, engine::GameObject& overlay,
                                 const std::string& poolName) {
    engine::GameObject& templ = scene.CreateGameObject("ProfitText", &overlay);
    auto& templRect = templ.AddComponent<engine::RectTransform>();
    templRect.sizeDelta = {700, 110};
    auto& label = templ.AddComponent<engine::Text>();
    label.bold = true;
    label.fontSize = 60;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    label.shadowColor = {0, 0, 0, 0.65f};
    label.shadowOffset = {3, -5};
    label.outlineColor = kProfitOutlineColor;
    label.outlineWidth = kProfitOutlineWidth;
    auto& text = templ.AddComponent<ProfitMessageText>();
    text.textLabel = &label;
    text.textTransform = &templRect;
    templ.SetActive(false);

    engine::GameObject& holder = scene.CreateGameObject(poolName, &overlay);
    auto& poolRect = holder.AddComponent<engine::RectTransform>();
    // Anchors on opposite corners with a zero sizeDelta keep the holder exactly as large as the
    // overlay, even when that is resized.
    poolRect.SetAnchors({0, 0}, {1, 1});
    poolRect.sizeDelta = {0, 0};
    auto& pool = holder.AddComponent<TapProfitMessage>();
    pool.profitTextTemplate = &text;
    // Both are references to components, so they may be used only while the template and the
    // holder exist.
    return {pool, text};
}

}  // namespace game
