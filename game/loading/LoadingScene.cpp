/*
 * Builds the loading scene from code in one pass. One object carries the components that load the
 * game scene, ask for the frame rate and warm the shaders; a canvas beside it holds the backdrop,
 * title and tips. Nothing is loaded or faded during the build: the components do that once the
 * scene runs, from the fields filled in here.
 */
#include "game/loading/LoadingScene.h"

#include "engine/app/Application.h"
#include "engine/platform/services/TableLocalization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "game/loading/LoadTextFromLocalization.h"
#include "game/loading/LoadingTips.h"
#include "game/loading/ShaderVariantPreloader.h"
#include "game/loading/StartFPS.h"
#include "game/loading/StartGameLoading.h"
#include "game/ui/kit/UiKit.h"

namespace game::scenes {

namespace {

using engine::GameObject;
using game::ui::TextRole;

}  // namespace

void BuildLoadingScene(engine::Scene& scene, int gameSceneId) {
    // Without a localization service, or with one of another type, no tips are added and the
    // English text given to each label below is the fallback.
    if (auto* localization = scene.application().Service<engine::LocalizationService>())
        if (auto* tables = dynamic_cast<engine::TableLocalization*>(localization))
            AddLoadingTips(*tables);

    GameObject& start = scene.CreateGameObject(kLoadingStartName);
    // The loading coroutine reads gameSceneID only after its 0.2 second wait, so setting it after
    // AddComponent is still in time.
    start.AddComponent<StartGameLoading>().gameSceneID = gameSceneId;
    start.AddComponent<StartFPS>();
    // The preloader copies the programs out of target once, in Start, so target has to be filled
    // before then.
    start.AddComponent<ShaderVariantPreloader>().target = engine::ShaderVariantCollection::All();

    GameObject& overlay = scene.CreateGameObject(kLoadingOverlayName);
    ui::Kit kit(scene);
    const ui::Style& look = kit.style();
    overlay.AddComponent<engine::Canvas>().minScalePerPixelRatio = look.minScalePerPixelRatio;

    // The sky the game scene opens on, so the switch does not flash.
    GameObject& sky = kit.Box(overlay, "Sky");
    ui::Kit::Stretch(sky);
    auto& skyImage = sky.AddComponent<engine::Image>();
    skyImage.color = {0.42f, 0.66f, 0.92f, 1};
    // A paler band over the lower 45 percent of the sky, created after it so that it is drawn on
    // top.
    GameObject& haze = kit.Box(overlay, "Haze");
    auto& hazeRect = ui::Kit::Stretch(haze);
    hazeRect.SetAnchors({0, 0}, {1, 0.45f});
    haze.AddComponent<engine::Image>().color = {0.78f, 0.88f, 0.97f, 0.6f};

    // The name high up, the tip in the thumb's half, both inside the safe area.
    GameObject& area = kit.Box(overlay, "LoadingArea");
    ui::Kit::Stretch(area);
    area.AddComponent<engine::SafeArea>();
    GameObject& column =
        kit.Column(area, "LoadingColumn", look.gap * 2,
                   {look.padding * 2, look.padding * 2, look.padding * 2, look.padding * 2});
    column.GetComponent<engine::LayoutGroup>()->childAlignment = engine::TextAnchor::MiddleCenter;
    ui::Kit::Stretch(column);
    kit.Space(column, "LoadingTopRoom", 2);
    engine::Text& titleText = kit.Label(column, kLoadingTitleName, TextRole::Display,
                                        "Mining\nTycoon", engine::TextAnchor::MiddleCenter);
    titleText.shadowColor = {0.16f, 0.19f, 0.24f, 0.8f};
    titleText.shadowOffset = {5, -5};
    kit.Label(column, "LoadingLabel", TextRole::Heading, "Loading...",
              engine::TextAnchor::MiddleCenter);
    kit.Space(column, "LoadingMiddleRoom", 2);

    // The tip: a warm off-white panel, one text object per tip, wrapped to the panel's width.
    GameObject& panel = kit.Panel(column, kLoadingTipPanelName, ui::PanelRole::Tip,
                                  engine::LayoutAxis::Vertical, 0, look.Padding());
    ui::Kit::Size(panel, {-1, -1}, {look.sheetMaxWidth, -1});
    auto& panelImage = *panel.GetComponent<engine::Image>();
    panelImage.raycastTarget = false;
    // The component sits on the panel itself because the fade ends by destroying its owner's
    // object, which takes the tips along and leaves the title. With the default timing that is 3
    // seconds shown, 10 seconds fading (1 / 0.1) and 0.1 more, about 13 in all.
    auto& tips = panel.AddComponent<LoadTextFromLocalization>();
    tips.image = &panelImage;
    const auto& keys = LoadingTipKeys();
    // One index reads both lists, so the keys and the English tips must match in length and order.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        engine::Text& tip = kit.Paragraph(panel, keys[i], TextRole::Tip, EnglishLoadingTips()[i],
                                          engine::TextAnchor::MiddleCenter);
        tip.gameObject().AddComponent<engine::LocalizedText>().key = keys[i];
        // Every tip starts inactive, since the component activates just the one it picks; a tip
        // left active would show beside it.
        tip.gameObject().SetActive(false);
        tips.textsGO.push_back(&tip.gameObject());
    }
    kit.Space(column, "LoadingBottomRoom", 1);
}

}  // namespace game::scenes
