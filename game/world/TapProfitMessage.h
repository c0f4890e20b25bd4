#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/world/ProfitMessageText.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// The pool of floating profit texts on the screen-space overlay, and its dispatcher. The pool
// is made once, at creation, from copies of a template, and used as a ring: showing a message
// takes the next slot whether or not its last flight has ended, so frequent taps create and
// destroy nothing.
class TapProfitMessage : public engine::Component {
public:
    // Authored.
    engine::Ref<ProfitMessageText> profitTextTemplate;
    // The share of a flight covered per second, handed to every message.
    float speed = 1;
    // The corners of the range of end offsets, as fractions of the screen's width (x) and
    // height (y).
    engine::Vector2 finalPositionOffset{0, 1};
    engine::Vector2 finalPositionOffsetTwo{0, 1};
    std::int32_t profitTextPoolSize = 1;
    // State.
    std::int32_t poolCursor = 0;
    std::vector<engine::Ref<ProfitMessageText>> profitTextMessagesPool;

    // Shows `text` flying from `position` (screen pixels) in `messageColor`. With no pool
    // (a size below 1, or no template) nothing is shown.
    void ShowMessage(const std::string& text, engine::Vector2 position, engine::Color messageColor);

protected:
    void Awake() override;
};

// The rim round every floating profit text: near black and a few units wide, so the white
// "$ 2" (and the red of the tap bonus) keeps a dark edge over the palest sand.
inline constexpr engine::Color kProfitOutlineColor{0.06f, 0.05f, 0.04f, 1};
inline constexpr float kProfitOutlineWidth = 4;

// The game's floating profit texts on `overlay`: an inactive template (a bold, centred,
// outlined and shadowed label that lets the pointer through) and the pool, named `poolName`
// and stretched over the overlay, that copies it. Its size, speed and offsets are the
// caller's to set before the scene wakes it.
struct ProfitMessages {
    TapProfitMessage& pool;
    ProfitMessageText& templateText;
};
ProfitMessages AddProfitMessages(engine::Scene& scene, engine::GameObject& overlay,
                                 const std::string& poolName);

}  // namespace game
