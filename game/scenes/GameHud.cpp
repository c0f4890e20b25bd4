#include "game/scenes/GameHud.h"
#include "game/ui/InterfaceLook.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/input/EventTrigger.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bonus/RandomBonus.h"
#include "game/bonus/RandomBonusButton.h"
#include "game/economy/Currency.h"
#include "game/economy/Equipment.h"
#include "game/economy/FuelSystem.h"
#include "game/economy/Tax.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SettingsSheet.h"
#include "game/scenes/ShopSheet.h"
#include "game/scenes/SiteWorld.h"
#include "game/services/PurchaseSounds.h"
#include "game/time/RepeatingEvent.h"
#include "game/ui/SheetFitter.h"
#include "game/ui/fuel/FuelShop.h"
#include "game/ui/widgets/UiElementByWorldPosition.h"
#include "game/ui/windows/UIWindow.h"
#include "game/ui/windows/UIWindowCameraActive.h"
#include "game/world/MoneyCounter.h"
#include "game/world/SimpleFingerTutorial.h"
#include "game/world/TutorialFingerGuide.h"

namespace game::scenes {

namespace {

using engine::GameObject;
using engine::Vector2;

using ui_look::Anchored;

constexpr engine::Color kFuelColor{0.86f, 0.52f, 0.16f, 1};
using ui_look::Fill;

engine::Text& AddLabel(engine::Scene& scene, GameObject& parent, const std::string& text,
                       int fontSize, engine::Color color, engine::TextAnchor alignment) {
    GameObject& object = scene.CreateGameObject(parent.name() + "Label", &parent);
    Fill(object, {24, 0});
    engine::Text& label = ui_look::Label(object, fontSize, true, alignment, color);
    label.SetText(text);
    label.shadowColor = {0, 0, 0, 0.35f};
    return label;
}

GameObject& AddPremiumCounter(engine::Scene& scene, GameObject& overlay, Currency& premium) {
    GameObject& counter = scene.CreateGameObject(kPremiumCounterName, &overlay);
    Anchored(counter, {0.5f, 1}, {300, 92}, {0, -236});
    ui_look::Panel(counter);
    engine::Text& label =
        AddLabel(scene, counter, "", 48, {0.86f, 0.72f, 1, 1}, engine::TextAnchor::MiddleRight);
    AddLabel(scene, counter, "\u25C6", 48, {0.72f, 0.5f, 0.95f, 1}, engine::TextAnchor::MiddleLeft);
    auto& shown = counter.AddComponent<MoneyCounter>();
    shown.currency = &premium;
    shown.label = &label;
    return counter;
}

// Flies a bonus across the site now and then while the game runs: a share of the money, or
// a few gems.
RandomBonus& AddRandomBonus(engine::Scene& scene, GameObject& overlay, Currency& money,
                            Currency& premium) {
    GameObject& object = scene.CreateGameObject(kRandomBonusName);
    auto& bonus = object.AddComponent<RandomBonus>();
    using Type = RandomBonusObject::RandomBonusObjectAddType;
    bonus.bonusObjects = {{&money, 10, Type::AddProcent},
                          {&money, 25, Type::AddProcent},
                          {&premium, 2, Type::AddValue}};
    auto& timing = object.AddComponent<RepeatingEvent>();
    timing.eventNameID = "RandomBonusFlight";
    timing.timeCalculateType = RepeatingEventTimeCalculateType::InGameOnlyTimeCalculate;
    timing.minTimeWithoutEvent = 90;
    timing.maxTimeWithOutEvent = 181;
    timing.minTimeInEvent = 8;
    timing.maxTimeInEvent = 9;
    timing.timeLeft = 45;  // the first one soon after the game starts
    timing.onEventBegin.AddListener([target = engine::Ref<RandomBonus>(&bonus)] {
        if (RandomBonus* b = target.get()) b->LaunchBonus();
    });
    RandomBonusButton button = AddRandomBonusButton(scene, overlay, bonus, "Bonus");
    // About six seconds across at 60 frames a second: time to spot it and aim.
    button.view.bonusMoveSpeed = 0.0045f;
    button.view.bonusProfitScaleUpSpeed = 3;
    button.view.moneyCurrencyName = money.currencyName;
    button.view.donateCurrencyName = premium.currencyName;
    return bonus;
}

TutorialFingerGuide& AddTutorialFinger(engine::Scene& scene, GameObject& overlay, Currency& money,
                                       Equipment* first, engine::Camera* camera,
                                       Vector2 shopButton) {
    // The finger stands on its arrow's tip: at the shop button, or over the machine's roof.
    GameObject& finger = scene.CreateGameObject(kTutorialFingerName, &overlay);
    const Vector2 waitAt = shopButton + Vector2{0, 10};
    auto& rect = Anchored(finger, {0.5f, 0}, {520, 190}, waitAt);
    rect.pivot = {0.5f, 0};
    GameObject& look = scene.CreateGameObject("Look", &finger);
    Fill(look);
    GameObject& bubble = scene.CreateGameObject("Bubble", &look);
    auto& bubbleRect = Anchored(bubble, {0.5f, 1}, {520, 120}, {0, -60});
    // The bubble leans right so the arrow can point at a button near the left edge.
    bubbleRect.anchoredPosition.x = 110;
    auto& face = bubble.AddComponent<engine::Image>();
    face.color = {1, 0.86f, 0.3f, 0.96f};
    face.cornerRadius = 30;
    face.raycastTarget = false;
    engine::Text& text =
        AddLabel(scene, bubble, "", 44, {0.2f, 0.14f, 0.05f, 1}, engine::TextAnchor::MiddleCenter);
    text.shadowColor = engine::Color::Clear();
    GameObject& arrow = scene.CreateGameObject("Arrow", &look);
    Anchored(arrow, {0.5f, 0}, {120, 80}, {0, 36});
    engine::Text& arrowText =
        AddLabel(scene, arrow, "\u25BC", 64, {1, 0.86f, 0.3f, 1}, engine::TextAnchor::MiddleCenter);
    arrowText.shadowColor = engine::Color::Clear();
    GameObject* roof = nullptr;
    if (first) {
        roof = &scene.CreateGameObject("FingerPoint", &first->gameObject());
        roof->transform().SetLocalPosition({0, 3.8f, 0});
    }

    auto& follow = finger.AddComponent<UiElementByWorldPosition>();
    follow.cam = camera;
    follow.uiRectTransform = &rect;
    follow.worldPointTransform = roof;
    follow.SetEnabled(false);
    auto& guide = finger.AddComponent<TutorialFingerGuide>();
    guide.firstMachine = first;
    guide.follower = &follow;
    guide.finger = &rect;
    guide.label = &text;
    guide.look = &look;
    guide.waitPosition = waitAt;
    guide.waitText = "Open the shop";
    guide.tapText = "Tap to mine!";

    auto& tutorial =
        scene.CreateGameObject("SimpleFingerTutorial").AddComponent<SimpleFingerTutorial>();
    tutorial.moneyCurrency = &money;
    // The first machine costs most of the start money; the tutorial ends once taps have
    // earned a little more than the player began with.
    tutorial.moneyNeedToDisableFinger = 75;
    tutorial.fingerObject = &finger;
    return guide;
}

}  // namespace

GameObject& AddHudButton(engine::Scene& scene, GameObject& parent, const std::string& name,
                         const std::string& label, engine::Color color, Vector2 anchor,
                         Vector2 size, Vector2 at, int fontSize, std::function<void()> onClick) {
    GameObject& button = scene.CreateGameObject(name, &parent);
    Anchored(button, anchor, size, at);
    ui_look::Panel(button, color);
    AddLabel(scene, button, label, fontSize, ui_look::kLabel, engine::TextAnchor::MiddleCenter);
    button.AddComponent<engine::EventTrigger>().Add(
        engine::EventTriggerType::PointerClick,
        [onClick = std::move(onClick)](const engine::PointerEventData&) { onClick(); });
    return button;
}

HudWindow AddHudWindow(engine::Scene& scene, GameObject& overlay, const std::string& name,
                       const std::string& title) {
    // The window sits on a holder of its own: it deactivates the sheet it slides.
    GameObject& holder = scene.CreateGameObject(name, &overlay);
    Fill(holder);
    GameObject& panel = scene.CreateGameObject(name + "Panel", &holder);
    // Designed for an upright phone; the fitter shrinks it onto smaller screens. It leaves
    // the money counter in sight above it and the bar below it.
    constexpr float kOffScreen = -2200;
    auto& panelRect = Anchored(panel, {0.5f, 0}, {1048, 1410}, {0, kOffScreen});
    panelRect.pivot = {0.5f, 0};
    auto& sheet = panel.AddComponent<engine::Image>();
    sheet.color = ui_look::kPanel;
    sheet.cornerRadius = 32;

    GameObject& heading = scene.CreateGameObject(name + "Title", &panel);
    Anchored(heading, {0.5f, 1}, {700, 120}, {-120, -80});
    engine::Text& titleText =
        AddLabel(scene, heading, title, 60, ui_look::kLabel, engine::TextAnchor::MiddleLeft);

    GameObject& content = scene.CreateGameObject(name + "Content", &panel);
    auto& contentRect = Fill(content, {24, 0});
    contentRect.sizeDelta.y = -190;
    contentRect.anchoredPosition = {0, -95};

    auto& window = holder.AddComponent<UIWindow>();
    window.menuRectTransform = &panelRect;
    window.showPosition = {0, 220};
    window.hidePosition = {0, kOffScreen};
    window.moveSpeed = 12;
    window.minDistance = 1;
    AddHudButton(scene, panel, name + "Close", "Close", ui_look::kNeutral, {1, 1}, {230, 120},
                 {-140, -80}, 44, [target = engine::Ref<UIWindow>(&window)] {
                     if (UIWindow* w = target.get()) w->Hide();
                 });
    auto& fitter = holder.AddComponent<SheetFitter>();
    fitter.sheet = &panelRect;
    return {window, panel, content, titleText, fitter};
}

HudHandles BuildHud(engine::Scene& scene, GameObject& overlay, const GameHandles& game,
                    const SiteWorldHandles& site, GameObject& moneyCounter) {
    HudHandles h;
    Currency* money = game.money;
    Currency* premium = game.premium;
    if (!money || !premium) return h;
    GameObject& gems = AddPremiumCounter(scene, overlay, *premium);
    h.premiumCounter = &gems;
    overlay.AddComponent<PurchaseSounds>().currencies = {money, premium};
    h.randomBonus = &AddRandomBonus(scene, overlay, *money, *premium);

    // Under the sheets: an open sheet covers the finger.
    constexpr Vector2 kButton{320, 150};
    constexpr float kShopX = -350;
    constexpr float kBarY = 110;
    Equipment* first = nullptr;
    if (!game.mines.empty() && !game.mines.front().equipment.empty())
        first = game.mines.front().equipment.front();
    TutorialFingerGuide& finger = AddTutorialFinger(scene, overlay, *money, first, site.camera,
                                                    {kShopX, kBarY + kButton.y / 2});
    h.finger = &finger;

    HudWindow shop = AddHudWindow(scene, overlay, kShopWindowName, "Shop");
    h.shopPages = &FillShopSheet(scene, shop, game.mines, *money, *premium);
    HudWindow fuel = AddHudWindow(scene, overlay, kFuelWindowName, "Fuel tank");
    FuelShop* fuelShop = nullptr;
    if (game.fuel) fuelShop = &FillFuelSheet(scene, fuel, *game.fuel);
    h.fuelShop = fuelShop;
    HudWindow tax = AddHudWindow(scene, overlay, kTaxWindowName, "Tax");
    if (game.tax) FillTaxSheet(scene, tax, *game.tax);
    HudWindow settings = AddHudWindow(scene, overlay, kSettingsWindowName, "Settings");
    FillSettingsSheet(scene, settings, game.haptic);
    h.shop = &shop.window;
    h.fuel = &fuel.window;
    h.tax = &tax.window;
    h.settings = &settings.window;
    const std::vector<engine::Ref<UIWindow>> windows{&shop.window, &fuel.window, &tax.window,
                                                     &settings.window};

    finger.windows = windows;
    auto& uncover = overlay.AddComponent<HideWhileSheetsCover>();
    uncover.sheets = {&shop.fitter, &fuel.fitter, &tax.fitter, &settings.fitter};
    uncover.hidden = {&gems, &moneyCounter};

    // The site stops drawing and scrolling while a sheet covers it.
    auto& cover = overlay.AddComponent<UIWindowCameraActive>();
    cover.cam = site.camera;
    cover.uiWindows = windows;
    const engine::Ref<UIWindowCameraActive> check(&cover);
    for (const engine::Ref<UIWindow>& window : windows) {
        const auto recheck = [check] {
            if (UIWindowCameraActive* c = check.get()) c->CheckWindows();
        };
        window->onWindowShowed.AddListener(recheck);
        window->onWindowHide.AddListener(recheck);
    }

    // One sheet at a time: a bar button opens its own and closes the others, or closes its
    // own when it is open.
    GameObject& bar = scene.CreateGameObject(kHudBarName, &overlay);
    h.bar = &bar;
    auto& barRect = bar.AddComponent<engine::RectTransform>();
    barRect.SetAnchors({0, 0}, {1, 0});
    barRect.sizeDelta = {0, 200};
    barRect.anchoredPosition = {0, kBarY};
    const auto toggle = [windows](std::size_t which) {
        return [windows, which] {
            for (std::size_t i = 0; i < windows.size(); ++i) {
                UIWindow* w = windows[i].get();
                if (!w) continue;
                if (i != which) {
                    if (w->IsShowed()) w->Hide();
                } else if (w->IsShowed()) {
                    w->Hide();
                } else {
                    w->Show();
                }
            }
        };
    };
    AddHudButton(scene, bar, "ShopButton", "Shop", ui_look::kBuy, {0.5f, 0.5f}, kButton,
                 {kShopX, 0}, 54, toggle(0));
    GameObject& fuelButton = AddHudButton(scene, bar, "FuelButton", "Fuel", kFuelColor,
                                          {0.5f, 0.5f}, kButton, {0, 0}, 54, toggle(1));
    // A dry tank stops every machine: the bar says so until the tank is filled.
    if (fuelShop) {
        const engine::Ref<GameObject> button(&fuelButton);
        const auto show = [button](bool empty) {
            GameObject* b = button.get();
            if (!b) return;
            if (auto* face = b->GetComponent<engine::Image>())
                face->color = empty ? ui_look::kWarning : kFuelColor;
            if (auto* label = b->GetComponentInChildren<engine::Text>())
                label->SetText(empty ? "Refuel!" : "Fuel");
        };
        fuelShop->onTankEmpty.AddListener([show] { show(true); });
        fuelShop->onTankFull.AddListener([show] { show(false); });
    }
    AddHudButton(scene, bar, "TaxButton", "Tax", ui_look::kNeutral, {0.5f, 0.5f}, kButton, {350, 0},
                 54, toggle(2));
    AddHudButton(scene, overlay, "SettingsButton", "\u2699", ui_look::kPanel, {0, 1}, {130, 130},
                 {85, -110}, 72, toggle(3));
    return h;
}

}  // namespace game::scenes
