// The HUD's events on the playable scene, on the recording renderer at a phone's 390 x 844:
// the tap bonus banner sliding in and counting down, the gift button counting down to the
// next gift, the next-goal chip naming the cheapest purchase. The HUD's own part of a steady
// frame allocates nothing; the once-a-second saves of the timed events (their save keys are
// built anew each second) are averaged in.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/input/PointerSystems.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/testing/RecordingRenderBackend.h"
#include "engine/ui/Overlay.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/Equipment.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/HudEvents.h"
#include "game/scenes/SiteInteraction.h"
#include "game/time/OneTimeEvent.h"
#include "game/time/RepeatingEvent.h"
#include "game/ui/windows/UIElementShow.h"
#include "game/world/SimpleFingerTutorial.h"
#include "support/AllocationCounter.h"
#include "support/BenchApplication.h"
#include "support/RecordedDrawing.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void BM_HudEvents_SteadyFrame(benchmark::State& state) {
    auto clock = std::make_shared<engine::FakeClock>();
    auto app = bench_support::MakeBenchApplication(bench_support::BenchServices(clock));
    engine::Screen::SetSize(390, 844);
    bench_support::RecordedDrawing drawing(*app);
    engine::InstallPointerSystems(*app);
    app->store().SetString(game::SimpleFingerTutorial::kSaveKey, "TRUE");
    game::scenes::PlayableHandles h;
    app->scenes().AddScene(game::scenes::kGameSceneName,
                           [&h](engine::Scene& s) { h = game::scenes::BuildPlayableGameScene(s); });
    app->scenes().LoadScene(0);
    const auto frame = [&] {
        clock->AdvanceSeconds(kFrame);
        app->Step(kFrame);
    };
    frame();
    // The first mine and machine bought, as a player's first minute leaves them.
    if (!h.game.mines.empty()) {
        h.game.mines.front().mine->Upgrade(false);
        h.game.mines.front().equipment.front()->Upgrade(false);
    }
    // The longest bonus there is, begun now, so the banner stays up through the run.
    game::RepeatingEvent& bonus = *h.game.tapBonus;
    bonus.minTimeInEvent = 3600;
    bonus.maxTimeInEvent = 3601;
    bonus.TimeCalculate(bonus.timeLeft);
    h.game.dailyGift->timeLeft = 7 * 3600;
    // Twelve seconds, so every digit of the two countdowns has been drawn once and sits in the
    // glyph atlas: what is measured is the steady frame, not the atlas filling.
    for (int i = 0; i < 12 * 60; ++i) frame();
    const auto& events = h.interaction.hud.events;
    if (!bonus.IsEvent() || !events.tapBonusBanner ||
        !events.tapBonusBanner->gameObject().activeInHierarchy() ||
        !events.nextGoalChip->activeInHierarchy() || h.game.dailyGift->isActiveEvent()) {
        state.SkipWithError("the banner, the countdown and the chip are not all showing");
        return;
    }
    app->log().Clear();
    {
        bench_support::AllocationCounter allocations(state);
        for (auto _ : state) frame();
    }
    state.counters["draws"] = static_cast<double>(drawing.backend.DrawCalls());
}
// 600 frames: ten seconds, so ten countdown steps of the banner and the gift count in.
BENCHMARK(BM_HudEvents_SteadyFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
