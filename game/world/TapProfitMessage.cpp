#include "game/world/TapProfitMessage.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Instantiate.h"

namespace game {

void TapProfitMessage::Awake() {
    if (!profitTextTemplate) {
        if (profitTextPoolSize > 0)
            application().log().Warning("TapProfitMessage on '" + gameObject().name() +
                                        "': no profitTextTemplate; no profit message will show.");
        return;
    }
    profitTextMessagesPool.reserve(static_cast<std::size_t>(std::max(profitTextPoolSize, 0)));
    for (std::int32_t i = 0; i < profitTextPoolSize; ++i) {
        engine::GameObject& copy =
            engine::Instantiate(profitTextTemplate->gameObject(), &gameObject());
        ProfitMessageText* message = copy.GetComponent<ProfitMessageText>();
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
    const engine::Vector2 offset{rx * static_cast<float>(engine::Screen::width()),
                                 ry * static_cast<float>(engine::Screen::height())};
    const std::size_t count = profitTextMessagesPool.size();
    if (poolCursor < 0 || static_cast<std::size_t>(poolCursor) >= count) poolCursor = 0;
    if (ProfitMessageText* message = profitTextMessagesPool[poolCursor].get())
        message->StartText(text, position, speed, offset, messageColor);
    ++poolCursor;
    if (static_cast<std::size_t>(poolCursor) >= count) poolCursor = 0;
}

}  // namespace game
