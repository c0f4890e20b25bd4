/*
 * Builds the loading scene in code: the object that starts the game load, a sky backdrop, the
 * title and a panel of tips. The small helpers at the top place rectangles and labels;
 * BuildLoadingScene puts them together, later objects over earlier ones. The tip objects are made
 * inactive, and LoadTextFromLocalization on the panel later activates one, which makes its
 * WrapLocalizedTip fetch the text and break it into lines.
 */
#include "game/loading/LoadingScene.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/platform/services/TableLocalization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/loading/LoadTextFromLocalization.h"
#include "game/loading/LoadingTips.h"
#include "game/loading/ShaderVariantPreloader.h"
#include "game/loading/StartFPS.h"
#include "game/loading/StartGameLoading.h"

namespace game::scenes {

namespace {

using engine::GameObject;

// Both anchors are the same point of the parent, so sizeDelta is the rectangle's real size and
// does not change with the parent's.
engine::RectTransform& AddRect(GameObject& object, engine::Vector2 anchor, engine::Vector2 size,
                               engine::Vector2 at = {}) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.sizeDelta = size;
    rect.anchoredPosition = at;
    return rect;
}

// With the anchors at the parent's corners, sizeDelta is added to the parent's size: an inset of
// {40, 30} gives {-80, -60}, which is 40 free at the left and right and 30 at the top and bottom.
engine::RectTransform& Stretch(GameObject& object, engine::Vector2 inset = {}) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.sizeDelta = {-2 * inset.x, -2 * inset.y};
    return rect;
}

engine::Text& AddLabel(GameObject& object, int fontSize, bool bold, engine::Color color) {
    auto& label = object.AddComponent<engine::Text>();
    label.fontSize = fontSize;
    label.bold = bold;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.color = color;
    label.raycastTarget = false;
    return label;
}

// The tips at most this many characters a line: the panel is 920 wide at 40 units a glyph.
std::string Wrapped(std::string text, std::size_t width = 34) {
    // Breaks already in the text become spaces, so it is wrapped afresh and may be wrapped again
    // without harm.
    for (char& c : text)
        if (c == '\n') c = ' ';
    std::string out;
    std::size_t lineLength = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::size_t word = end - start;
        // The 1 is the space before the word: after 30 characters a word of 3 still fits (34), a
        // word of 4 (35) starts a new line. A first word is not tested, so one longer than the
        // width stands whole on its own line.
        if (lineLength > 0 && lineLength + 1 + word > width) {
            out += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            out += ' ';
            ++lineLength;
        }
        out.append(text, start, word);
        lineLength += word;
        start = end + 1;
    }
    return out;
}

// Wraps what the localization wrote, as the label breaks lines only at '\n'.
class WrapLocalizedTip : public engine::LocalizedText {
protected:
    void OnEnable() override {
        // The base class has to write the localized text first; wrapped before that, the label
        // would end up with the unbroken text.
        LocalizedText::OnEnable();
        if (auto* label = GetComponent<engine::Text>()) label->SetText(Wrapped(label->text()));
    }
};

}  // namespace

void BuildLoadingScene(engine::Scene& scene, int gameSceneId) {
    // The tables get their tips before a tip object exists to ask for one.
    if (auto* localization = scene.application().Service<engine::LocalizationService>())
        if (auto* tables = dynamic_cast<engine::TableLocalization*>(localization))
            AddLoadingTips(*tables);

    GameObject& start = scene.CreateGameObject(kLoadingStartName);
    start.AddComponent<StartGameLoading>().gameSceneID = gameSceneId;
    start.AddComponent<StartFPS>();
    start.AddComponent<ShaderVariantPreloader>().target = engine::ShaderVariantCollection::All();

    GameObject& overlay = scene.CreateGameObject(kLoadingOverlayName);
    overlay.AddComponent<engine::Canvas>();

    // The sky the game scene opens on, so the switch does not flash.
    GameObject& sky = scene.CreateGameObject("Sky", &overlay);
    Stretch(sky);
    auto& skyImage = sky.AddComponent<engine::Image>();
    skyImage.color = {0.42f, 0.66f, 0.92f, 1};
    GameObject& haze = scene.CreateGameObject("Haze", &overlay);
    auto& hazeRect = haze.AddComponent<engine::RectTransform>();
    hazeRect.SetAnchors({0, 0}, {1, 0.45f});
    hazeRect.sizeDelta = {0, 0};
    haze.AddComponent<engine::Image>().color = {0.78f, 0.88f, 0.97f, 0.6f};

    GameObject& title = scene.CreateGameObject(kLoadingTitleName, &overlay);
    AddRect(title, {0.5f, 0.68f}, {1000, 260});
    auto& titleText = AddLabel(title, 112, true, {1, 0.86f, 0.3f, 1});
    titleText.SetText("Mining\nTycoon");
    titleText.shadowColor = {0.16f, 0.19f, 0.24f, 0.8f};
    titleText.shadowOffset = {5, -5};

    GameObject& loading = scene.CreateGameObject("LoadingLabel", &overlay);
    AddRect(loading, {0.5f, 0.5f}, {600, 80});
    AddLabel(loading, 44, true, {1, 1, 1, 0.95f}).SetText("Loading...");

    // The tip: a warm off-white panel in the thumb's half, one text object per tip.
    GameObject& panel = scene.CreateGameObject(kLoadingTipPanelName, &overlay);
    AddRect(panel, {0.5f, 0.22f}, {960, 300});
    auto& panelImage = panel.AddComponent<engine::Image>();
    panelImage.color = {0.98f, 0.96f, 0.9f, 0.92f};
    panelImage.cornerRadius = 28;
    panelImage.raycastTarget = false;
    // This component sits on the panel itself, so the end of the fade destroys the panel together
    // with all the tips below it.
    auto& tips = panel.AddComponent<LoadTextFromLocalization>();
    tips.image = &panelImage;
    const auto& keys = LoadingTipKeys();
    // Key and English text are matched by position, so both lists must have the same length and
    // order.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        GameObject& tip = scene.CreateGameObject(keys[i], &panel);
        Stretch(tip, {40, 30});
        AddLabel(tip, 40, false, {0.16f, 0.19f, 0.24f, 1}).SetText(EnglishLoadingTips()[i]);
        tip.AddComponent<WrapLocalizedTip>().key = keys[i];
        tip.SetActive(false);
        tips.textsGO.push_back(&tip);
    }
}

}  // namespace game::scenes
