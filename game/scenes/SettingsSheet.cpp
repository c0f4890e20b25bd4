/*
 * Builds the settings rows and ties the switches and stars to the components behind them. A click
 * on one of these calls its component and nothing else; the component's events then repaint a
 * switch, drive the audio, show or hide the Send button, or close the window. The look therefore
 * follows the component's state, not the click. The handlers run long after the build has
 * returned, so they capture Ref handles and check them on each use.
 */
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
#include "game/core/GameSettings.h"
#include "game/scenes/GameHud.h"
#include "game/services/AudioManager.h"
#include "game/services/Haptic.h"
#include "game/services/RateGame.h"
#include "game/services/SimpleSettingCheckBox.h"
#include "game/services/SimpleUrlAction.h"
#include "game/ui/kit/UiKit.h"
#include "game/ui/windows/UIWindow.h"

namespace game::scenes {

namespace {

using engine::GameObject;
using engine::Ref;
using ui::ButtonRole;
using ui::TextRole;

// Shows a switch's state on its button: green "On" or slate "Off".
void ShowSwitch(Ref<engine::Image> face, Ref<engine::Text> word, bool on) {
    const ui::Style& look = ui::Look();
    // Face and word are checked separately, so if one is gone the other still shows the state.
    if (engine::Image* f = face.get()) f->color = on ? look.buy : look.neutral;
    if (engine::Text* w = word.get()) w->SetText(on ? "On" : "Off");
}

// A caption and its switch, in a row shared with the other switch.
ui::ButtonParts Switch(ui::Kit& kit, GameObject& row, const std::string& name,
                       const std::string& caption, std::function<void()> onClick) {
    const ui::Style& look = kit.style();
    ui::Kit::Grow(kit.Label(row, name + "Caption", TextRole::Heading, caption,
                            engine::TextAnchor::MiddleRight)
                      .gameObject(),
                  1, -1);
    // The button is built reading "On" whatever the state is; the listeners the callers add
    // correct it through ShowSwitch once the component reports.
    ui::ButtonParts button =
        kit.Button(row, name + "Switch", ButtonRole::Buy, "On", std::move(onClick));
    ui::Kit::Size(button.object, {look.touchTarget * 1.4f, look.touchTarget},
                  {look.touchTarget * 1.8f, look.buttonHeight}, {0, 0});
    return button;
}

// The click calls Switch() and leaves the button alone. Both the repaint and the audio change hang
// on the setting's two events, so a change that raises them without a click is handled the same
// way.
void AddSoundSwitch(ui::Kit& kit, GameObject& row) {
    GameObject& holder = kit.sceneOf().CreateGameObject("SoundSetting", &row);
    auto& setting = holder.AddComponent<SimpleSettingCheckBox>();
    setting.settingSaveKey = kSoundSettingKey;
    ui::ButtonParts button =
        Switch(kit, row, "Sound", "Sound", [target = Ref<SimpleSettingCheckBox>(&setting)] {
            if (auto* s = target.get()) s->Switch();
        });
    // `button` is a local that ends with this function, so the listeners take their own Ref to
    // each part instead of capturing it.
    const Ref<engine::Image> face(&button.face);
    const Ref<engine::Text> word(&button.label);
    setting.onActivated.AddListener([face, word] {
        ShowSwitch(face, word, true);
        // The audio manager is looked up when the event fires, not when the sheet is built;
        // without one the button still changes its face and word.
        if (AudioManager* audio = AudioManager::Instance()) audio->SoundsSetActive(true);
    });
    setting.onDeactivated.AddListener([face, word] {
        ShowSwitch(face, word, false);
        if (AudioManager* audio = AudioManager::Instance()) audio->SoundsSetActive(false);
    });
}

// The Haptic comes from the caller and is not made on the sheet, so either may go first: the click
// checks the haptic, and the listeners left on it check the button through ShowSwitch.
void AddVibrationSwitch(ui::Kit& kit, GameObject& row, Haptic* haptic) {
    if (!haptic) return;
    ui::ButtonParts button =
        Switch(kit, row, "Vibration", "Vibration", [target = Ref<Haptic>(haptic)] {
            if (Haptic* h = target.get()) h->SwitchHaptic();
        });
    const Ref<engine::Image> face(&button.face);
    const Ref<engine::Text> word(&button.label);
    haptic->onHapticActivated.AddListener([face, word] { ShowSwitch(face, word, true); });
    haptic->onHapticDeactivated.AddListener([face, word] { ShowSwitch(face, word, false); });
}

// RateGame sits on the star row and links its parts: a star sets the rating, the component's
// events show or hide Send, and a sent rating closes the sheet.
void AddRating(ui::Kit& kit, HudWindow& sheet, GameObject& list) {
    const ui::Style& look = kit.style();
    GameObject& ask = kit.Row(list, "RateRow", look.gap);
    ui::Kit::Grow(kit.Paragraph(ask, "RateCaption", TextRole::Heading, "Enjoying the game? Rate it")
                      .gameObject(),
                  1, -1);
    GameObject& row = kit.Row(list, "RateStars", look.gap);
    auto& stars = *row.GetComponent<engine::LayoutGroup>();
    stars.childExpandWidth = true;
    auto& rate = row.AddComponent<RateGame>();
    rate.notSelectedColor = look.neutral;
    rate.selectedColor = look.gold;
    const Ref<RateGame> target(&rate);
    // Made after the stars are known, but shown beside the question, where a thumb is.
    ui::ButtonParts send = kit.Button(ask, "RateSend", ButtonRole::Buy, "Send", [target] {
        if (RateGame* r = target.get()) r->SendRate();
    });
    // The loop counts from 0 but ratings count from 1: the third star has i = 2, is named "Star3"
    // and calls SetRate(3).
    for (int i = 0; i < 5; ++i) {
        ui::ButtonParts star = kit.Button(row, "Star" + std::to_string(i + 1), ButtonRole::Neutral,
                                          "\u2605", [target, i] {
                                              if (RateGame* r = target.get()) r->SetRate(i + 1);
                                          });
        star.label.fontSize = 64;
        star.label.minFontSize = 40;
        // Faces are added in star order, so starts[i] is the face of the star that sets rating i +
        // 1. Keep the two in step if the stars are reordered.
        rate.starts.emplace_back(&star.face);
    }
    const Ref<GameObject> sendButton(&send.object);
    const auto showSend = [sendButton](bool shown) {
        if (GameObject* b = sendButton.get()) b->SetActive(shown);
    };
    rate.onRateStat.AddListener([showSend] { showSend(true); });
    rate.onRateNotStart.AddListener([showSend] { showSend(false); });
    rate.onRateSended.AddListener([window = Ref<UIWindow>(&sheet.window)] {
        if (UIWindow* w = window.get()) w->Hide();
    });
}

// The privacy policy and the credits, side by side: each button a SimpleUrlAction that opens
// the address the game's settings give it.
void AddLinks(ui::Kit& kit, GameObject& list) {
    const GameSettings::LinkAddresses& links = GameSettings::GetLinks();
    GameObject& row = kit.Row(list, "Links", kit.style().gap);
    row.GetComponent<engine::LayoutGroup>()->childExpandWidth = true;
    // `url` refers to the string inside `links` and copies nothing, so this table may be used only
    // while `links` is alive, which here means within this function.
    const struct {
        const char* name;
        const char* word;
        const std::string& url;
    } buttons[] = {{"PrivacyLink", "Privacy", links.privacy},
                   {"CreditsLink", "Credits", links.credits}};
    for (const auto& b : buttons) {
        // Built without a handler because the click needs the SimpleUrlAction, and that can be
        // added only once the button's object exists; OnClick then connects the two.
        ui::ButtonParts button = kit.Button(row, b.name, ButtonRole::Neutral, b.word, nullptr);
        auto& link = button.object.AddComponent<SimpleUrlAction>();
        link.url = b.url;
        ui::Kit::OnClick(button, [target = Ref<SimpleUrlAction>(&link)] {
            if (SimpleUrlAction* l = target.get()) l->OpenUrl();
        });
    }
}

}  // namespace

// Call it once per sheet: a second call would add another set of rows, and another pair of
// listeners on the same haptic. The Kit may be a local because no handler captures it.
void FillSettingsSheet(engine::Scene& scene, HudWindow& sheet, Haptic* haptic) {
    ui::Kit kit(scene);
    const ui::Style& look = kit.style();
    GameObject& list = sheet.content;
    GameObject& switches = kit.Row(list, "SettingsSwitches", look.gap);
    AddSoundSwitch(kit, switches);
    AddVibrationSwitch(kit, switches, haptic);
    AddRating(kit, sheet, list);
    AddLinks(kit, list);
}

}  // namespace game::scenes
