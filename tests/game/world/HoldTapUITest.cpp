/*
 * Checks a hold indicator made of a background and a fill image, driven by two static events, one
 * for progress and one for the finish. A progress report fades both images towards their authored
 * alphas and scales the fill; the finish starts a fade to zero that goes on with the world's
 * frames. Indicator builds the overlay, wires the component and feeds the pointer, and the tests
 * read alpha, scale and position straight from the scene.
 */
#include "game/world/HoldTapUI.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/input/PointerEventQueue.h"
#include "engine/input/PointerSystems.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/world/EquipmentEventTriger.h"
#include "tests/support/TestWorld.h"

using game::EquipmentEventTriger;
using testing_support::TestWorld;

namespace {

// The indicator on an overlay with a fade rate of 8 a second: at the test world's frames of
// 1/64 s each fade step closes an eighth of the distance still to go.
struct Indicator {
    static constexpr float kBack = 0.5f;
    static constexpr float kFront = 0.8f;
    static constexpr float k = 8 * static_cast<float>(TestWorld::kFrame);

    Indicator() {
        world = std::make_unique<TestWorld>(
            [&](engine::Scene& s) {
                engine::Screen::SetSize(1280, 720);
                auto& overlay = s.CreateGameObject("Overlay");
                overlay.AddComponent<engine::Canvas>();
                auto& object = s.CreateGameObject("Indicator", &overlay);
                rect = &object.AddComponent<engine::RectTransform>();
                rect->sizeDelta = {200, 200};
                back = &object.AddComponent<engine::Image>();
                // The channels differ from one another, so a test can tell a fade of the alpha
                // from a change of the whole colour.
                back->color = {0.2f, 0.3f, 0.4f, kBack};
                fill = &s.CreateGameObject("Fill", &object);
                fill->AddComponent<engine::RectTransform>();
                front = &fill->AddComponent<engine::Image>();
                front->color = {0.3f, 0.8f, 0.4f, kFront};
                ui = &object.AddComponent<game::HoldTapUI>();
                ui->indicatorRect = rect;
                ui->scaleProgressTransform = fill;
                ui->backGraphic = back;
                ui->frontGraphic = front;
                ui->recolorSpeed = 8;
            },
            testing_support::WorldProcess{}, false);
        engine::InstallPointerSystems(world->app());
        engine::Input::Of(world->app()).SetPointerSource(pointer);
        // One frame runs with the input in place before a test looks at the indicator.
        world->Frame();
    }
    // The event belongs to the class and not to an instance, so a report reaches whichever
    // indicator is listening; keep one alive at a time.
    static void Prepare(float progress) {
        EquipmentEventTriger::onHoldPreparing().Invoke(progress);
    }
    static void Finish() { EquipmentEventTriger::onHoldPreparingFinish().Invoke(); }

    std::shared_ptr<engine::PointerEventQueue> pointer =
        std::make_shared<engine::PointerEventQueue>();
    std::unique_ptr<TestWorld> world;
    engine::RectTransform* rect = nullptr;
    engine::Image* back = nullptr;
    engine::Image* front = nullptr;
    engine::GameObject* fill = nullptr;
    game::HoldTapUI* ui = nullptr;
};

}  // namespace

TEST(HoldTapUI, StartsHiddenWithTheAuthoredAlphasKeptAsTheShownOnes) {
    Indicator i;
    EXPECT_EQ(i.back->color.a, 0);
    EXPECT_EQ(i.front->color.a, 0);
    // The images now hold zero, so the component must have saved the authored alphas before hiding
    // them; later fades aim at these values.
    EXPECT_FLOAT_EQ(i.ui->backNormalAlpha, Indicator::kBack);
    EXPECT_FLOAT_EQ(i.ui->frontNormalAlpha, Indicator::kFront);
    EXPECT_FALSE(i.ui->hold);
}

TEST(HoldTapUI, EachProgressReportFadesInByTheRateAndScalesTheFillByTheProgress) {
    Indicator i;
    const float k = Indicator::k;
    Indicator::Prepare(0.25f);
    EXPECT_TRUE(i.ui->hold);
    // The step is taken inside the report, before another frame runs: 0.5 × 0.125 = 0.0625 for the
    // back and 0.8 × 0.125 = 0.1 for the front.
    EXPECT_FLOAT_EQ(i.back->color.a, Indicator::kBack * k);
    EXPECT_FLOAT_EQ(i.front->color.a, Indicator::kFront * k);
    i.world->Frame();
    Indicator::Prepare(0.5f);
    // The second step starts from 0.0625 and closes an eighth of the remaining 0.4375, giving
    // about 0.117. The frame in between must add nothing.
    const float back = Indicator::kBack * k + (Indicator::kBack - Indicator::kBack * k) * k;
    EXPECT_FLOAT_EQ(i.back->color.a, back);
    EXPECT_TRUE(ApproximatelyEqual(i.fill->transform().localScale(), {0.5f, 0.5f, 0.5f}));
    // Only the alpha fades.
    EXPECT_FLOAT_EQ(i.back->color.r, 0.2f);
    EXPECT_FLOAT_EQ(i.front->color.g, 0.8f);
    // Many reports approach the shown alphas and never pass them.
    for (int n = 0; n < 200; ++n) Indicator::Prepare(1);
    EXPECT_NEAR(i.back->color.a, Indicator::kBack, 1e-4f);
    EXPECT_LE(i.back->color.a, Indicator::kBack);
}

TEST(HoldTapUI, AFastRateShowsAtOnceWithoutOvershooting) {
    Indicator i;
    // 1000 / 64 is about 15.6, more than the whole distance, so the step has to be limited to 1 to
    // land on the target.
    i.ui->recolorSpeed = 1000;
    Indicator::Prepare(0.1f);
    EXPECT_FLOAT_EQ(i.back->color.a, Indicator::kBack);
    EXPECT_FLOAT_EQ(i.front->color.a, Indicator::kFront);
}

TEST(HoldTapUI, TheFinishFadesOutInPlaceFrameByFrameAndEndsAtZero) {
    Indicator i;
    // The high rate is a shortcut to full alpha in one report; the rate goes back to 8 before the
    // finish so the fade out is gradual.
    i.ui->recolorSpeed = 1000;
    Indicator::Prepare(0.6f);
    i.ui->recolorSpeed = 8;
    Indicator::Finish();
    EXPECT_FALSE(i.ui->hold);
    // The first step at once, then one each frame.
    float expected = Indicator::kBack * (1 - Indicator::k);
    EXPECT_FLOAT_EQ(i.back->color.a, expected);
    for (int n = 0; n < 3; ++n) {
        i.world->Frame();
        expected *= 1 - Indicator::k;
        EXPECT_NEAR(i.back->color.a, expected, 1e-5f) << n;
    }
    i.world->Seconds(3);
    // Repeated multiplication by 0.875 would still leave a tiny remainder after 3 s, so the exact
    // zero requires the fade to set it at its end.
    EXPECT_EQ(i.back->color.a, 0);
    EXPECT_EQ(i.front->color.a, 0);
    EXPECT_FLOAT_EQ(i.back->color.b, 0.4f);
}

TEST(HoldTapUI, AProgressReportDuringTheFadeShowsItAgain) {
    Indicator i;
    i.ui->recolorSpeed = 1000;
    Indicator::Prepare(0.3f);
    i.ui->recolorSpeed = 8;
    Indicator::Finish();
    i.world->Frames(4, TestWorld::kFrame);
    // The finish and four frames make five steps, leaving about 0.256; the next report lifts that
    // to about 0.287.
    const float faded = i.back->color.a;
    Indicator::Prepare(0.4f);
    EXPECT_TRUE(i.ui->hold);
    EXPECT_GT(i.back->color.a, faded);
    // The fade is over: the alpha holds without more reports.
    const float shown = i.back->color.a;
    // A fade still running would lower the alpha during these ten frames.
    i.world->Frames(10, TestWorld::kFrame);
    EXPECT_FLOAT_EQ(i.back->color.a, shown);
}

TEST(HoldTapUI, SetAlphaZeroHidesBothAtOnceAndKeepsTheirColours) {
    Indicator i;
    i.ui->recolorSpeed = 1000;
    Indicator::Prepare(1);
    i.ui->SetAlphaZero();
    // No frame has run since the call, so the alphas drop without a fade.
    EXPECT_EQ(i.back->color.a, 0);
    EXPECT_EQ(i.front->color.a, 0);
    EXPECT_FLOAT_EQ(i.front->color.r, 0.3f);
}

TEST(HoldTapUI, FollowsThePointerWhilePreparingAndStaysWhereItWasWhileFading) {
    Indicator i;
    i.pointer->Press({300, 200});
    i.world->Frame();
    Indicator::Prepare(0.1f);
    i.pointer->Move({420, 260});
    i.world->Frame();
    EXPECT_NEAR(i.rect->position().x, 420, 1e-3f);
    EXPECT_NEAR(i.rect->position().y, 260, 1e-3f);
    Indicator::Finish();
    i.pointer->Move({800, 500});
    // The pointer moves on during the fade, yet the indicator has to keep its last place at 420,
    // 260.
    i.world->Frame();
    EXPECT_NEAR(i.rect->position().x, 420, 1e-3f);
    EXPECT_NEAR(i.rect->position().y, 260, 1e-3f);
}
