/*
 * Runs a start-up from the loading scene to the game scene in an application stepped by hand, and
 * checks what each stage leaves behind. The StartUp fixture provides recording services, registers
 * both scenes and loads scene 0; after that the test advances time itself, a sixtieth of a second
 * per frame. ShownTip reads the visible tip out of the loading scene, and GameMarker shows that
 * the second scene is loaded and updated. One test leaves the scenes aside and checks the tip
 * texts alone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/platform/services/TableLocalization.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/RecordingRenderBackend.h"
#include "engine/testing/RecordingServices.h"
#include "engine/ui/Text.h"
#include "game/loading/LoadTextFromLocalization.h"
#include "game/loading/LoadingScene.h"
#include "game/loading/LoadingTips.h"

using engine::Scene;

namespace {

// Added only by the game scene's builder, so finding one proves the hand-over, and its count shows
// how often that scene is updated.
struct GameMarker : engine::Component {
    int frames = 0;
    void Update() override { ++frames; }
};

// A whole start-up: the loading scene (0) hands over to a small game scene (1).
struct StartUp {
    // The services are handed over at construction, so a lambda called on the spot fills them in
    // first. The fixed seed keeps random choices drawn from it the same from run to run.
    engine::Application app{[] {
        engine::ApplicationServices services;
        services.randomSeed = 7;
        return services;
    }()};
    std::shared_ptr<engine::RecordingAnalytics> analytics =
        std::make_shared<engine::RecordingAnalytics>();
    std::shared_ptr<engine::RecordingRenderBackend> backend =
        std::make_shared<engine::RecordingRenderBackend>();

    explicit StartUp(std::shared_ptr<engine::LocalizationService> localization = nullptr,
                     int gameSceneId = 1) {
        // The services go in before LoadScene below, so that the loading scene is built with the
        // recorders in place.
        app.Provide<engine::AnalyticsService>(analytics);
        app.Provide<engine::RenderBackend>(backend);
        if (localization) app.Provide<engine::LocalizationService>(localization);
        // Scenes are numbered in the order they are added: Loading is 0 and Game is 1, the default
        // hand-over target.
        app.scenes().AddScene("Loading", [gameSceneId](Scene& s) {
            game::scenes::BuildLoadingScene(s, gameSceneId);
        });
        app.scenes().AddScene(
            "Game", [](Scene& s) { s.CreateGameObject("Game").AddComponent<GameMarker>(); });
        app.scenes().LoadScene(0);
    }
    std::string Active() { return app.scenes().GetActiveScene()->name(); }
    // The one tip object shown, or null.
    engine::GameObject* ShownTip() {
        auto* tips = app.FindObjectOfType<game::LoadTextFromLocalization>();
        if (!tips) return nullptr;
        engine::GameObject* shown = nullptr;
        int count = 0;
        // Counts the active tips besides remembering the last one. With none or with two showing
        // the result is null, so a caller's null check also catches overlapping tips.
        for (auto& tip : tips->textsGO)
            if (tip && tip->activeSelf()) shown = tip.get(), ++count;
        return count == 1 ? shown : nullptr;
    }
};

}  // namespace

TEST(LoadingScene, StartsUpShowsATipAndHandsOverToTheGameScene) {
    StartUp startUp;
    startUp.app.Step(1.0 / 60);
    EXPECT_EQ(startUp.Active(), "Loading");
    EXPECT_EQ(startUp.app.TargetFrameRate(), 60);
    EXPECT_EQ(startUp.analytics->log, std::vector<std::string>{"init"});
    // The first frame draws before the shaders are sent; the next one warms them all up.
    EXPECT_FALSE(startUp.backend->IsCompiled(engine::ShaderProgram::Lit));
    startUp.app.Step(1.0 / 60);
    for (int p = 0; p < engine::kShaderProgramCount; ++p)
        EXPECT_TRUE(startUp.backend->IsCompiled(static_cast<engine::ShaderProgram>(p)));
    engine::GameObject* tip = startUp.ShownTip();
    ASSERT_NE(tip, nullptr);
    const auto& english = game::EnglishLoadingTips();
    const std::string shown = tip->GetComponent<engine::Text>()->text();
    std::string unwrapped = shown;
    std::replace(unwrapped.begin(), unwrapped.end(), '\n', ' ');
    EXPECT_NE(std::find(english.begin(), english.end(), unwrapped), english.end()) << shown;

    // 0.2 s in, the game scene is asked for; it takes over at the end of that frame.
    startUp.app.StepFrames(9, 1.0 / 60);  // 0.183 s
    // Two frames ran earlier, so this is frame 11, at 11/60 s. Frame 12 falls on 0.2 s itself,
    // where rounding could decide, so the checks stand at frames 11 and 14.
    EXPECT_EQ(startUp.Active(), "Loading");
    startUp.app.StepFrames(3, 1.0 / 60);  // 0.233 s
    EXPECT_EQ(startUp.Active(), "Game");
    EXPECT_EQ(startUp.app.FindObjectOfType<game::LoadTextFromLocalization>(), nullptr);
    auto* game = startUp.app.FindObjectOfType<GameMarker>();
    ASSERT_NE(game, nullptr);
    // The marker may already have run during the hand-over frames, so only the difference over one
    // step is checked.
    const int framesBefore = game->frames;
    startUp.app.Step(1.0 / 60);
    EXPECT_EQ(game->frames, framesBefore + 1);
    EXPECT_EQ(startUp.app.scenes().loadedScenes().size(), 1u);
}

TEST(LoadingScene, ShowsTheTipInThePlayersLanguage) {
    auto german = std::make_shared<engine::TableLocalization>("de");
    StartUp startUp(german);
    startUp.app.Step(1.0 / 60);
    engine::GameObject* tip = startUp.ShownTip();
    ASSERT_NE(tip, nullptr);
    std::string shown = tip->GetComponent<engine::Text>()->text();
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    // The tip object's name doubles as its localization key.
    EXPECT_EQ(shown, german->Localize(tip->name()));
    EXPECT_NE(shown, game::EnglishLoadingTips()[0]);
}

TEST(LoadingScene, EveryTipHasEnglishAndGermanTextsThatFitThePanel) {
    engine::TableLocalization english("en"), german("de");
    game::AddLoadingTips(english);
    game::AddLoadingTips(german);
    // Stops the test on a wrong count; an empty key list would otherwise skip the loop and pass.
    ASSERT_EQ(game::LoadingTipKeys().size(), 12u);
    for (const std::string& key : game::LoadingTipKeys()) {
        EXPECT_NE(english.Localize(key), key);
        EXPECT_NE(german.Localize(key), key);
        EXPECT_NE(german.Localize(key), english.Localize(key)) << key;
        // Three lines of the panel at most.
        EXPECT_LE(german.Localize(key).size(), 3u * 34u) << key;
    }
}

TEST(LoadingScene, AGameSceneNumberNotInTheListKeepsTheLoadingSceneOnScreen) {
    StartUp startUp(nullptr, 5);
    // 120 frames are 2 s, ten times the 0.2 s after which the game scene is asked for.
    startUp.app.StepFrames(120, 1.0 / 60);
    EXPECT_EQ(startUp.Active(), "Loading");
    EXPECT_EQ(startUp.app.FindObjectOfType<GameMarker>(), nullptr);
    EXPECT_TRUE(startUp.app.log().Contains(engine::LogLevel::Error,
                                           "Scene number 5 is not in the scene list."));
}
