/*
 * Boots the game on recording services and fake clocks, then checks what a tap sets off, which
 * missing services are logged, how the game clock runs and how a save from the future is reported.
 * Each test fills the settings, constructs the boot and, where it needs a scene, starts it with a
 * platform. Frames run only when a test calls Step, and the tests move the clocks by hand, so
 * results don't hang on how fast the tests run.
 */
#include "apps/GameBoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "apps/SceneLookups.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/platform/services/TableLocalization.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/signal/Delegate.h"
#include "engine/storage/MemorySaveStore.h"
#include "engine/testing/FakeClock.h"
#include "engine/testing/RecordingAudio.h"
#include "engine/testing/RecordingLinkOpener.h"
#include "engine/testing/RecordingRenderBackend.h"
#include "engine/testing/RecordingServices.h"
#include "engine/testing/RecordingVibrator.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/Currency.h"
#include "game/economy/Equipment.h"
#include "game/scenes/SiteInteraction.h"
#include "game/time/TimeOutGame.h"

namespace {

// A power of two is exact in binary, so summed frames carry no rounding error: half a second is
// exactly 32 frames.
constexpr double kFrame = 1.0 / 64.0;
constexpr std::int64_t kPerSecond = engine::Clock::kTicksPerSecond;

// Every service a desktop provides, recording; the window's sound and vibrator are the ones a
// test reads.
struct RecordingDevice {
    // Shared, so a test can still read the recordings after the boot has been given the services.
    std::shared_ptr<engine::RecordingAudio> audio = std::make_shared<engine::RecordingAudio>();
    std::shared_ptr<engine::RecordingVibrator> vibrator =
        std::make_shared<engine::RecordingVibrator>();

    apps::DeviceServices Services() const {
        apps::DeviceServices services;
        services.analytics = std::make_shared<engine::RecordingAnalytics>();
        services.appEvents = std::make_shared<engine::RecordingAppEvents>();
        services.notifications = std::make_shared<engine::RecordingNotifications>();
        services.linkOpener = std::make_shared<engine::RecordingLinkOpener>();
        services.localization = std::make_shared<engine::TableLocalization>("");
        services.vibrator = vibrator;
        // The maker captures its own copy of the pointer rather than this object, so it still
        // works once the RecordingDevice is gone. The last test relies on that by calling Services
        // on a temporary.
        services.openAudio = [audio = audio](engine::Log&) { return audio; };
        return services;
    }
};

apps::BootSettings QuietSettings(std::shared_ptr<engine::Clock> device) {
    apps::BootSettings settings;
    settings.deviceClock = std::move(device);
    // A fixed seed gives each run the same random draws.
    settings.randomSeed = 3;
    settings.echoLog = false;
    return settings;
}

game::BuyableObject* Buyable(apps::GameBoot& boot, const std::string& name) {
    for (game::BuyableObject* object : apps::Buyables(boot.scene().game))
        if (object->buyableObjectName == name) return object;
    // An ASSERT macro returns without a value and so can't be used in a function that returns one;
    // the failure is recorded here and the caller gets null.
    ADD_FAILURE() << "no " << name;
    return nullptr;
}

// Where a machine's tap zone shows on the screen now.
engine::Vector2 TapZoneOnScreen(game::Equipment& machine) {
    for (engine::Transform* child : machine.gameObject().transform().children())
        if (child->gameObject().name() == game::scenes::kTapZoneName) {
            const auto* box = child->gameObject().GetComponent<engine::BoxCollider>();
            // The box's centre is local to the zone, so it goes through the zone's transform into
            // the world before the camera projects it. The result holds only until the camera or
            // the machine moves.
            const engine::Vector3 p =
                engine::Camera::main()->WorldToScreenPoint(child->TransformPoint(box->center));
            return {p.x, p.y};
        }
    ADD_FAILURE() << "no tap zone on " << machine.buyableObjectName;
    return {};
}

std::vector<std::string> LogTexts(const engine::Log& log) {
    std::vector<std::string> texts;
    for (const engine::LogLine& line : log.Lines()) texts.push_back(line.text);
    return texts;
}

}  // namespace

// What mining_game starts: the playable scene with the pointer systems and a renderer, here on
// a script instead of a mouse and a recording renderer instead of a window.
TEST(GameBoot, TheWindowsBootAnswersATapOnABoughtMachineWithTheTapSoundAndABuzz) {
    RecordingDevice device;
    auto finger = std::make_shared<engine::ScriptedPointer>();
    // The platform takes this by raw pointer, so it is declared before the boot and is destroyed
    // after it.
    engine::RecordingRenderBackend backend;
    auto settings = QuietSettings(std::make_shared<engine::FakeClock>());
    // The play helper below needs a played clock; with the device clock playedClock() would be
    // null.
    settings.clock = apps::GameClock::Played;
    apps::GameBoot boot(std::move(settings));
    engine::Application& app = boot.app();
    const auto play = [&](double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            // The clock moves before the step, by the same amount, so the frame already sees its
            // new time. A length that is no whole number of frames rounds up: 0.2 seconds takes
            // 13.
            boot.playedClock()->Play(kFrame);
            app.Step(kFrame);
        }
    };
    engine::Screen::SetSize(1280, 720);
    apps::GamePlatform platform;
    platform.services = device.Services();
    platform.renderBackend = &backend;
    platform.pointer = finger;
    platform.first = apps::FirstScene::Game;
    boot.Start(std::move(platform));
    play(0.5);
    ASSERT_TRUE(Buyable(boot, "Mine1_Quarry")->Upgrade(false));
    // The cast gives null both for a missing name and for an object that is not Equipment, so the
    // assertion below covers both.
    auto* excavator = dynamic_cast<game::Equipment*>(Buyable(boot, "Mine1_Excavator"));
    ASSERT_NE(excavator, nullptr);
    ASSERT_TRUE(excavator->Upgrade(false));
    play(0.2);
    // Drops what the start and the two purchases recorded, so the counts below belong to the tap
    // alone. The balance is read after the purchases for the same reason.
    device.audio->played.clear();
    device.vibrator->Clear();
    const engine::BigInteger before = boot.scene().game.money->GetCurrency();

    // This only scripts the gesture; the frames played next deliver it. The screen point is worked
    // out now, before those frames.
    finger->Wait(0.05).Tap(TapZoneOnScreen(*excavator), 0.05);
    play(0.5);

    EXPECT_EQ(std::count(device.audio->played.begin(), device.audio->played.end(), "EquipmentTap"),
              1)
        << ::testing::PrintToString(device.audio->played);
    EXPECT_FALSE(device.vibrator->vibrations.empty());
    // A lower bound, since other income may arrive during the same half second.
    EXPECT_GE(boot.scene().game.money->GetCurrency(), before + excavator->GetProfit());
    EXPECT_GT(boot.renderer()->LastFrame().renderers, 0u) << "the world was drawn";
}

TEST(GameBoot, EachServiceThePlatformLacksIsNamedInOneLine) {
    const struct {
        const char* what;
        bool withServices;
        bool withAudioMaker;
        std::vector<std::string> lines;
    } cases[] = {
        {"every service", true, true, {}},
        // A device backend that finds no device says so itself: the boot adds nothing.
        {"a sound device that is not there", true, false, {}},
        {"a platform with none",
         false,
         false,
         {"no analytics service: events are not sent",
          "no app-events service: app events are not sent", "no notification service: no reminders",
          "no link opener: links stay closed", "no localization: texts in English",
          "no vibrator: taps do not buzz", "no audio device: the game runs silent"}},
    };
    for (const auto& c : cases) {
        RecordingDevice device;
        apps::GameBoot boot(QuietSettings(std::make_shared<engine::FakeClock>()));
        apps::GamePlatform platform;
        if (c.withServices) platform.services = device.Services();
        // A maker that returns null differs from having no maker: the first leaves the log empty,
        // the second logs the silent-game line. The bare platform must therefore not be given one
        // here.
        if (!c.withAudioMaker && c.withServices)
            platform.services.openAudio = [](engine::Log&) { return nullptr; };
        platform.view = apps::GameView::Economy;
        platform.first = apps::FirstScene::Game;
        boot.Start(std::move(platform));
        // The whole log is compared, order included, so an extra line from anywhere in the start
        // also fails the case.
        EXPECT_EQ(LogTexts(boot.log()), c.lines) << c.what;
        // The log alone can't tell the first two cases apart; whether an audio service was
        // registered does.
        EXPECT_EQ(boot.app().Service<engine::AudioBackend>() != nullptr,
                  c.withServices && c.withAudioMaker)
            << c.what;
    }
}

TEST(GameBoot, TheGameClockStartsAtTheDevicesTimePlusTheTimeAwayAndMovesOnlyAsPlayed) {
    constexpr std::int64_t kNow = 639'000'000'000'000'000;
    constexpr std::int64_t kMax = INT64_MAX;
    // Times are in ticks, lengths in seconds. In the third row 3600 seconds away and 2 played end
    // at kNow plus 3602 seconds. In the last row the sum would overflow 64 bits, so the clock is
    // expected to stop at kMax and stay there when played further.
    const struct {
        const char* what;
        apps::GameClock clock;
        std::int64_t deviceTicks;
        double away;
        double played;
        std::int64_t atStart, afterPlaying;
    } cases[] = {
        {"a window reads the device", apps::GameClock::Device, kNow, 0, 2, kNow, kNow},
        {"a runner starts at the device's time", apps::GameClock::Played, kNow, 0, 2, kNow,
         kNow + 2 * kPerSecond},
        {"plus its time away", apps::GameClock::Played, kNow, 3600, 2, kNow + 3600 * kPerSecond,
         kNow + 3602 * kPerSecond},
        {"a century away at the end of time stops there", apps::GameClock::Played, kMax - 5,
         3'155'760'000, 2, kMax, kMax},
    };
    for (const auto& c : cases) {
        auto device = std::make_shared<engine::FakeClock>(c.deviceTicks);
        auto settings = QuietSettings(device);
        settings.clock = c.clock;
        settings.awaySeconds = c.away;
        apps::GameBoot boot(std::move(settings));
        EXPECT_EQ(boot.app().clock().NowTicks(), c.atStart) << c.what;
        EXPECT_EQ(boot.playedClock() != nullptr, c.clock == apps::GameClock::Played) << c.what;
        // The device row has no played clock, so nothing is played there and its time is expected
        // unchanged.
        if (boot.playedClock()) boot.playedClock()->Play(c.played);
        EXPECT_EQ(boot.app().clock().NowTicks(), c.afterPlaying) << c.what;
        // Only the program's loop moves a played clock; the device's own time does not.
        device->AdvanceSeconds(60);
        // The difference from the previous reading isolates these 60 seconds: the device row must
        // show them in full, the played rows not at all.
        EXPECT_EQ(boot.app().clock().NowTicks() - c.afterPlaying,
                  c.clock == apps::GameClock::Device ? 60 * kPerSecond : 0)
            << c.what;
    }
}

// The window used to carry a save's lead over the real clock on; now it starts on the real
// clock as the runner does, and the lead is reported once, as a negative time away.
TEST(GameBoot, ASaveAheadOfTheDevicesClockIsReportedOnceAsANegativeAbsence) {
    auto device = std::make_shared<engine::FakeClock>();
    auto store = std::make_shared<engine::MemorySaveStore>();
    // The save must be in the store before the boot opens it. It lies two hours, 7200 seconds,
    // ahead of the device.
    store->SetString(game::TimeOutGame::kSaveKey,
                     std::to_string(device->NowTicks() + 2 * 3600 * kPerSecond));
    auto settings = QuietSettings(device);
    settings.makeStore = [store](engine::Log&) { return store; };
    apps::GameBoot boot(std::move(settings));
    std::vector<std::int64_t> reports;
    // Subscribed before Start, so a report made during the start is heard too.
    const engine::Subscription heard =
        game::TimeOutGame::onTimeOutGame().Subscribe(engine::Delegate<std::int64_t>::FromCallable(
            [&reports](std::int64_t seconds) { reports.push_back(seconds); }));
    apps::GamePlatform platform;
    platform.services = RecordingDevice().Services();
    platform.view = apps::GameView::Economy;
    platform.first = apps::FirstScene::Game;
    boot.Start(std::move(platform));
    // Five seconds of frames, with the device clock moving along, leave room for a second report
    // to show up if one were made.
    for (int frame = 0; frame < 5 * 64; ++frame) {
        device->AdvanceSeconds(kFrame);
        boot.app().Step(kFrame);
    }
    ASSERT_EQ(reports.size(), 1u);
    // The absence is now minus the saved time, -7200 at first, and shrinks as the device clock
    // runs: one second later it is -7199. The range allows the report to come up to two seconds
    // in.
    EXPECT_GE(reports[0], -7200);
    EXPECT_LE(reports[0], -7198);
}
