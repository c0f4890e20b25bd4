// The browser test's build of the page (mining_web_test): the players' page, plus a clock the
// test can move and the mt_test_* exports that tests/web/test-hook.js turns into
// window.miningTest. Points are CSS pixels from the canvas's top left; what is more than one
// value comes back as JSON.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "apps/SceneLookups.h"
#include "apps/WebPage.h"
#include "engine/app/Time.h"
#include "engine/platform/Clock.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/ScrollCamera.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/Currency.h"
#include "game/economy/Equipment.h"
#include "game/economy/FuelSystem.h"
#include "game/time/OneTimeEvent.h"
#include "game/time/RepeatingEvent.h"
#include "game/world/EquipmentInWorld.h"
#include "game/world/MoneyCounter.h"
#include "game/world/ProfitMessageText.h"
#include "game/world/PurchaseView.h"

namespace {

// The device's time, moved on by what the test asks for: the hour a phone spends away, in a
// second.
class MovableClock final : public engine::Clock {
public:
    std::int64_t NowTicks() override { return engine::AddTicks(system.NowTicks(), shift); }
    void MoveSeconds(double seconds) {
        shift = engine::AddTicks(shift, engine::SecondsToTicks(seconds));
    }

private:
    engine::SystemClock system;
    std::int64_t shift = 0;
};

std::shared_ptr<MovableClock> pageClock;
apps::WebPage* page = nullptr;
std::string answer;  // what the last mt_test_* call returned; valid until the next one

engine::Application& App() {
    return page->boot->app();
}

const char* Answer(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

// Screen pixels (y up) to CSS pixels from the canvas's top left.
nlohmann::json CssPoint(engine::Vector3 at) {
    const double ratio = page->host->renderScale();
    return {{"x", at.x / ratio}, {"y", (page->host->height() - at.y) / ratio}};
}

// clang-format off
// The browser's side of the sound: the AudioContext's state, and how many of its sources play.
EM_JS(char*, mt_web_audio_state, (), {
    var state = "none";
    for (var id in AL.contexts) state = AL.contexts[id].audioCtx.state;
    var size = lengthBytesUTF8(state) + 1;
    var text = _malloc(size);
    stringToUTF8(state, text, size);
    return text;
});

EM_JS(int, mt_web_audio_playing, (), {
    var playing = 0;
    for (var id in AL.contexts)
        for (var s in AL.contexts[id].sources)
            if (AL.contexts[id].sources[s].state === 0x1012 /* AL_PLAYING */) ++playing;
    return playing;
});
// clang-format on

// What the hook reads of the game: the builders' handles where they hand it over, names and
// scans only for what a test names (an interface element) or counts (the flying texts).
namespace found {

const game::scenes::PlayableHandles& Scene() {
    return page->boot->scene();
}

// The named interface element while it shows.
engine::RectTransform* ShownElement(const std::string& name) {
    for (engine::RectTransform* rect : App().FindObjectsOfType<engine::RectTransform>())
        if (rect->gameObject().name() == name && rect->gameObject().activeInHierarchy())
            return rect;
    return nullptr;
}

std::vector<game::EquipmentInWorld*> MachinesInWorld() {
    std::vector<game::EquipmentInWorld*> all;
    for (const game::scenes::MineInteractionHandles& mine : Scene().interaction.mines)
        for (game::EquipmentInWorld* machine : mine.equipment)
            if (machine) all.push_back(machine);
    return all;
}

std::vector<game::ProfitMessageText*> ProfitMessages() {
    return App().FindObjectsOfType<game::ProfitMessageText>();
}

game::FuelSystem* Tank() {
    return Scene().game.fuel;
}

game::MoneyCounter* MoneyCounter() {
    return Scene().interaction.overlay.moneyCounter;
}

game::BuyableObject* Buyable(const std::string& name) {
    for (game::BuyableObject* object : apps::Buyables(Scene().game))
        if (object->buyableObjectName == name) return object;
    return nullptr;
}

}  // namespace found

}  // namespace

namespace apps {

std::shared_ptr<engine::Clock> MakePageClock() {
    pageClock = std::make_shared<MovableClock>();
    return pageClock;
}

void OnPageReady(WebPage& ready) {
    page = &ready;
}

}  // namespace apps

extern "C" {

// The named interface element's centre, as {"x", "y"}; null while it is not shown.
EMSCRIPTEN_KEEPALIVE const char* mt_test_ui(const char* name) {
    const engine::RectTransform* rect = found::ShownElement(name);
    if (!rect) return Answer("null");
    const engine::Rect r = rect->ScreenRect();
    return Answer(CssPoint({r.x + r.width / 2, r.y + r.height / 2, 0}).dump());
}

// "Loading" or "Game": the scene the page shows.
EMSCRIPTEN_KEEPALIVE const char* mt_test_scene() {
    const engine::Scene* scene = App().scenes().GetActiveScene();
    return Answer(scene ? scene->name() : "");
}

EMSCRIPTEN_KEEPALIVE const char* mt_test_money() {
    const game::Currency* money = found::Scene().game.money;
    return Answer(money ? money->GetCurrency().ToString() : "");
}

// What is left in the tank: each unit burnt became one unit of money.
EMSCRIPTEN_KEEPALIVE const char* mt_test_fuel() {
    const game::FuelSystem* fuel = found::Tank();
    return Answer(fuel ? fuel->GetFuel().ToString() : "");
}

EMSCRIPTEN_KEEPALIVE const char* mt_test_tank() {
    const game::FuelSystem* fuel = found::Tank();
    return Answer(fuel ? fuel->GetTankSize().ToString() : "");
}

// Seconds of game time since the page started.
EMSCRIPTEN_KEEPALIVE double mt_test_play_seconds() {
    return engine::Time::time();
}

EMSCRIPTEN_KEEPALIVE int mt_test_frames() {
    return page->host->frames();
}

// The bought machines that the world answers taps on (each with its EquipmentInWorld), each
// as {"name", "x", "y", "profit"}: where its body shows, and what one tap of it pays.
EMSCRIPTEN_KEEPALIVE const char* mt_test_machines() {
    nlohmann::json machines = nlohmann::json::array();
    const engine::Camera* camera = engine::Camera::main();
    for (game::EquipmentInWorld* world : found::MachinesInWorld()) {
        const game::Equipment* equipment = world->equipment.get();
        const auto* view = world->gameObject().GetComponent<game::PurchaseView>();
        engine::GameObject* body = view ? view->body.get() : nullptr;
        if (!camera || !equipment || !body || !equipment->IsPurchased()) continue;
        const engine::Vector3 at = camera->WorldToScreenPoint(body->transform().position());
        if (at.z <= 0) continue;
        nlohmann::json machine = CssPoint(at);
        machine["name"] = equipment->buyableObjectName;
        machine["profit"] = equipment->GetProfit().ToString();
        machines.push_back(std::move(machine));
    }
    return Answer(machines.dump());
}

// The profit texts flying on the overlay now, each as {"text"}.
EMSCRIPTEN_KEEPALIVE const char* mt_test_profit_messages() {
    nlohmann::json messages = nlohmann::json::array();
    for (const game::ProfitMessageText* message : found::ProfitMessages()) {
        const engine::Text* label = message->textLabel.get();
        if (label && message->gameObject().activeInHierarchy())
            messages.push_back({{"text", label->text()}});
    }
    return Answer(messages.dump());
}

// What the overlay's money counter shows.
EMSCRIPTEN_KEEPALIVE const char* mt_test_money_counter() {
    const game::MoneyCounter* counter = found::MoneyCounter();
    const engine::Text* label = counter ? counter->label.get() : nullptr;
    return Answer(label ? label->text() : "");
}

// Buys (or upgrades) the named mine or machine with money, as its shop panel's button would.
EMSCRIPTEN_KEEPALIVE int mt_test_buy(const char* name) {
    game::BuyableObject* object = found::Buyable(name);
    return object && object->Upgrade(false) ? 1 : 0;
}

// The named mine's or machine's state as {"purchased", "level"} (a mine's level is 0); null
// when there is none.
EMSCRIPTEN_KEEPALIVE const char* mt_test_owned(const char* name) {
    const game::BuyableObject* object = found::Buyable(name);
    if (!object) return Answer("null");
    const auto* equipment = dynamic_cast<const game::Equipment*>(object);
    const nlohmann::json state{{"purchased", object->IsPurchased()},
                               {"level", equipment ? equipment->level : 0}};
    return Answer(state.dump());
}

// What the named text says while it shows; "" while it does not.
EMSCRIPTEN_KEEPALIVE const char* mt_test_text(const char* name) {
    for (engine::Text* text : App().FindObjectsOfType<engine::Text>())
        if (text->gameObject().name() == name && text->gameObject().activeInHierarchy())
            return Answer(text->text());
    return Answer("");
}

// Ends the wait of the named timed event now ("DailyGift", the random bonus's flight), as
// hours of play would: the test sees in a second what a player meets in a day. 1 when found.
EMSCRIPTEN_KEEPALIVE int mt_test_hurry(const char* name) {
    for (game::OneTimeEvent* event : App().FindObjectsOfType<game::OneTimeEvent>())
        if (event->gameObject().name() == name) {
            event->TimeCalculate(event->timeLeft);
            return 1;
        }
    for (game::RepeatingEvent* event : App().FindObjectsOfType<game::RepeatingEvent>())
        if (event->gameObject().name() == name) {
            event->TimeCalculate(event->timeLeft);
            return 1;
        }
    return 0;
}

// Fills the tank, as the shop's free fill does.
EMSCRIPTEN_KEEPALIVE void mt_test_fill_tank() {
    if (game::FuelSystem* fuel = found::Tank()) fuel->CompleteFill(true);
}

EMSCRIPTEN_KEEPALIVE double mt_test_camera_x() {
    const engine::Camera* camera = engine::Camera::main();
    return camera ? camera->transform().position().x : 0;
}

// The scroll camera as {"x", "left", "right", "inScroll"}: where its rig stands, its limits
// and whether a scroll is on; null without one.
EMSCRIPTEN_KEEPALIVE const char* mt_test_scroll() {
    const game::ScrollCamera* scroll = game::ScrollCamera::Instance();
    const engine::GameObject* rig = scroll ? scroll->cameraTransform.get() : nullptr;
    if (!rig) return Answer("null");
    const nlohmann::json state{{"x", rig->transform().position().x},
                               {"left", scroll->leftBarrier},
                               {"right", scroll->rightBarrier},
                               {"inScroll", scroll->IsInScroll()}};
    return Answer(state.dump());
}

EMSCRIPTEN_KEEPALIVE void mt_test_move_clock(double seconds) {
    pageClock->MoveSeconds(seconds);
}

// "kept", "elsewhere" (another tab holds the save) or "memory".
EMSCRIPTEN_KEEPALIVE const char* mt_test_save_status() {
    using S = engine::WebSaveStore::Status;
    const S status = page->store ? page->store->GetStatus() : S::InMemory;
    return Answer(status == S::Kept ? "kept" : status == S::OpenElsewhere ? "elsewhere" : "memory");
}

// The sound as {"state", "playing"}: the AudioContext's state and the sources playing.
EMSCRIPTEN_KEEPALIVE const char* mt_test_audio() {
    char* state = mt_web_audio_state();
    const nlohmann::json sound{{"state", state}, {"playing", mt_web_audio_playing()}};
    free(state);
    return Answer(sound.dump());
}

// The mean CPU milliseconds of a frame since the last call.
EMSCRIPTEN_KEEPALIVE double mt_test_frame_ms() {
    return page->host->TakeMeanFrameMilliseconds();
}

}  // extern "C"
