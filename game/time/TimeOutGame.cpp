#include "game/time/TimeOutGame.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/routine/EverySeconds.h"
#include "game/time/TimeValues.h"

namespace game {

engine::SubscriberList<std::int64_t>& TimeOutGame::onTimeOutGame() {
    return engine::Application::Current().Statics<ClassState>().onTimeOutGame;
}

void TimeOutGame::Start() {
    StartCoroutine(StartTimeOutGame());
}

void TimeOutGame::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) CheckOutGameTime();
}

void TimeOutGame::CheckOutGameTime() {
    if (!onTimeOutGame().HasSubscribers() || engine::Time::frameCount() <= kStartFrames) return;
    engine::Application& app = application();
    const std::int64_t now = app.clock().NowTicks();
    // No moment yet (first run), or one we cannot read: measure from now, which reports 0
    // and lets the write below replace it.
    const std::string stored =
        app.store().GetString(kSaveKey, std::to_string(app.clock().NowTicks()));
    const std::int64_t last = ParseSavedInt64(stored).value_or(app.clock().NowTicks());
    // What the time away pays and burns, and the moment it was measured to, become durable
    // together: a crash in between would pay the same absence again.
    const engine::SaveTransaction report(app.store());
    onTimeOutGame().Invoke(WholeSecondsBetween(last, now));
    WriteNow();
}

void TimeOutGame::WriteNow() {
    engine::Application& app = application();
    app.store().SetString(kSaveKey, SavedInt64Text(app.clock().NowTicks()).view());
}

engine::Routine TimeOutGame::StartTimeOutGame() {
    co_await engine::WaitForSeconds(kStepSeconds);
    // A subscriber that throws must not cost the per-second write for the rest of the run.
    application().Guarded(*this, "CheckOutGameTime", [this] { CheckOutGameTime(); });
    StartCoroutine(EverySecond());
}

engine::Routine TimeOutGame::EverySecond() {
    return engine::EverySeconds(*this, kStepSeconds, "EverySecond", [this] { WriteNow(); });
}

}  // namespace game
