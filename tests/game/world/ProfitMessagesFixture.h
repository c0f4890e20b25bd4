#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/world/ProfitMessageText.h"
#include "game/world/TapProfitMessage.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

// Runs a callback in its next Update, as a tap inside a frame would.
class FrameCall : public engine::Component {
public:
    std::function<void()> next;

protected:
    void Update() override {
        if (auto call = std::move(next)) {
            next = nullptr;
            call();
        }
    }
};

// How a slot looked in one rendered frame.
struct MessageFrame {
    bool shown = false;
    engine::Vector2 position;
    engine::Color color;
    std::string text;
};

// An upright phone's overlay holding the profit-message pool, built from an inactive template
// (a bold, centred label that lets the pointer through). Frames are 1/64 s, so flight
// progress adds up exactly; every frame builds the overlay and records each slot as drawn.
class ProfitMessagesFixture {
public:
    struct Settings {
        int poolSize = 3;
        float speed = 2;
        engine::Vector2 cornerOne{0, 0.1f};
        engine::Vector2 cornerTwo{0, 0.1f};
        bool authorOffsets = true;  // false: leave the construction values
        bool withTemplate = true;
    };

    explicit ProfitMessagesFixture(Settings settings) {
        world = std::make_unique<TestWorld>([&](engine::Scene& s) {
            engine::Screen::SetSize(1080, 1920);
            engine::GameObject& overlay = s.CreateGameObject("Overlay");
            overlay.AddComponent<engine::Canvas>();
            const game::ProfitMessages made = game::AddProfitMessages(s, overlay, "ProfitMessages");
            templateText = &made.templateText;
            messages = &made.pool;
            if (!settings.withTemplate) messages->profitTextTemplate = nullptr;
            messages->profitTextPoolSize = settings.poolSize;
            messages->speed = settings.speed;
            if (settings.authorOffsets) {
                messages->finalPositionOffset = settings.cornerOne;
                messages->finalPositionOffsetTwo = settings.cornerTwo;
            }
            caller = &s.CreateGameObject("Tap").AddComponent<FrameCall>();
        });
        engine::Application& app = world->app();
        drawing = app.renderSystems().Add(engine::phase::kOverlay, [this, &app] {
            engine::Overlay::Of(app).Build();
            std::vector<MessageFrame> seen;
            for (const auto& slot : messages->profitTextMessagesPool) {
                MessageFrame f;
                f.shown = slot->gameObject().activeInHierarchy();
                f.position = slot->textTransform->position();
                f.color = slot->textLabel->color;
                f.text = slot->textLabel->text();
                seen.push_back(f);
            }
            rendered.push_back(std::move(seen));
        });
    }

    // Shows a message inside the next frame, then runs that frame.
    void Show(const std::string& text, engine::Vector2 at, engine::Color color = {1, 1, 1, 1}) {
        caller->next = [=, this] { messages->ShowMessage(text, at, color); };
        Frame();
    }
    void Frame() { world->Frame(); }
    void Frames(int count) { world->Frames(count); }
    const std::vector<MessageFrame>& Last() const { return rendered.back(); }

    std::unique_ptr<TestWorld> world;
    engine::PhaseList::Registration drawing;
    game::TapProfitMessage* messages = nullptr;
    game::ProfitMessageText* templateText = nullptr;
    FrameCall* caller = nullptr;
    std::vector<std::vector<MessageFrame>> rendered;  // per frame, per slot
};

}  // namespace testing_support
