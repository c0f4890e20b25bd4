#include "game/scenes/SettingsSheet.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/GameHud.h"
#include "game/services/AudioManager.h"
#include "game/services/Haptic.h"
#include "game/services/RateGame.h"
#include "game/services/SimpleSettingCheckBox.h"
#include "game/ui/InterfaceLook.h"
#include "game/ui/windows/UIWindow.h"

namespace game::scenes {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;

// A row's caption on the left of the sheet, `y` below its top.
void Caption(engine::Scene& scene, GameObject& content, const std::string& name,
             const std::string& text, float y) {
    GameObject& row = scene.CreateGameObject(name, &content);
    auto& rect = row.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.pivot = {0, 0.5f};
    rect.sizeDelta = {560, 120};
    rect.anchoredPosition = {40, y};
    auto& label = row.AddComponent<engine::Text>();
    label.SetText(text);
    label.fontSize = 52;
    label.bold = true;
    label.alignment = engine::TextAnchor::MiddleLeft;
    label.color = ui_look::kLabel;
    label.raycastTarget = false;
}

engine::Text* LabelOf(GameObject& button) {
    return button.GetComponentInChildren<engine::Text>();
}

// Shows a switch's state on its button: green "On" or slate "Off".
void ShowSwitch(Ref<GameObject> button, bool on) {
    GameObject* b = button.get();
    if (!b) return;
    if (auto* face = b->GetComponent<engine::Image>())
        face->color = on ? ui_look::kBuy : ui_look::kNeutral;
    if (engine::Text* label = LabelOf(*b)) label->SetText(on ? "On" : "Off");
}

GameObject& SwitchButton(engine::Scene& scene, GameObject& content, const std::string& name,
                         float y, std::function<void()> onClick) {
    return AddHudButton(scene, content, name, "On", ui_look::kBuy, {1, 1}, {260, 130}, {-170, y},
                        48, std::move(onClick));
}

void AddSoundSwitch(engine::Scene& scene, GameObject& content, float y) {
    Caption(scene, content, "SoundCaption", "Sound", y);
    GameObject& holder = scene.CreateGameObject("SoundSetting", &content);
    auto& setting = holder.AddComponent<SimpleSettingCheckBox>();
    setting.settingSaveKey = kSoundSettingKey;
    GameObject& button = SwitchButton(scene, content, "SoundSwitch", y,
                                      [target = Ref<SimpleSettingCheckBox>(&setting)] {
                                          if (auto* s = target.get()) s->Switch();
                                      });
    const Ref<GameObject> look(&button);
    setting.onActivated.AddListener([look] {
        ShowSwitch(look, true);
        if (AudioManager* audio = AudioManager::Instance()) audio->SoundsSetActive(true);
    });
    setting.onDeactivated.AddListener([look] {
        ShowSwitch(look, false);
        if (AudioManager* audio = AudioManager::Instance()) audio->SoundsSetActive(false);
    });
}

void AddVibrationSwitch(engine::Scene& scene, GameObject& content, float y, Haptic* haptic) {
    if (!haptic) return;
    Caption(scene, content, "VibrationCaption", "Vibration", y);
    GameObject& button =
        SwitchButton(scene, content, "VibrationSwitch", y, [target = Ref<Haptic>(haptic)] {
            if (Haptic* h = target.get()) h->SwitchHaptic();
        });
    const Ref<GameObject> look(&button);
    haptic->onHapticActivated.AddListener([look] { ShowSwitch(look, true); });
    haptic->onHapticDeactivated.AddListener([look] { ShowSwitch(look, false); });
}

void AddRating(engine::Scene& scene, HudWindow& sheet, float y) {
    GameObject& content = sheet.content;
    Caption(scene, content, "RateCaption", "Enjoying the game? Rate it", y);
    GameObject& row = scene.CreateGameObject("RateStars", &content);
    auto& rect = row.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.sizeDelta = {900, 150};
    rect.anchoredPosition = {0, y - 150};
    auto& rate = row.AddComponent<RateGame>();
    rate.notSelectedColor = ui_look::kNeutral;
    rate.selectedColor = {1, 0.78f, 0.2f, 1};
    const Ref<RateGame> target(&rate);
    for (int i = 0; i < 5; ++i) {
        GameObject& star =
            AddHudButton(scene, row, "Star" + std::to_string(i + 1), "\u2605", ui_look::kNeutral,
                         {0.5f, 0.5f}, {140, 140}, {(i - 2) * 165.0f, 0}, 72, [target, i] {
                             if (RateGame* r = target.get()) r->SetRate(i + 1);
                         });
        rate.starts.emplace_back(star.GetComponent<engine::Image>());
    }
    GameObject& send = AddHudButton(scene, content, "RateSend", "Send", ui_look::kBuy, {0.5f, 1},
                                    {360, 130}, {0, y - 330}, 48, [target] {
                                        if (RateGame* r = target.get()) r->SendRate();
                                    });
    const Ref<GameObject> sendButton(&send);
    const auto showSend = [sendButton](bool shown) {
        if (GameObject* b = sendButton.get()) b->SetActive(shown);
    };
    rate.onRateStat.AddListener([showSend] { showSend(true); });
    rate.onRateNotStart.AddListener([showSend] { showSend(false); });
    rate.onRateSended.AddListener([window = Ref<UIWindow>(&sheet.window)] {
        if (UIWindow* w = window.get()) w->Hide();
    });
}

}  // namespace

void FillSettingsSheet(engine::Scene& scene, HudWindow& sheet, Haptic* haptic) {
    AddSoundSwitch(scene, sheet.content, -90);
    AddVibrationSwitch(scene, sheet.content, -250, haptic);
    AddRating(scene, sheet, -450);
}

}  // namespace game::scenes
