#include "game/scenes/GameHud.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/input/EventTrigger.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "game/bonus/RandomBonus.h"
#include "game/bonus/RandomBonusButton.h"
#include "game/economy/Currency.h"
#include "game/economy/Equipment.h"
#include "game/economy/FuelSystem.h"
#include "game/economy/Tax.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/HudEvents.h"
#include "game/scenes/SettingsSheet.h"
#include "game/scenes/ShopSheet.h"
#include "game/scenes/SiteWorld.h"
#include "game/scenes/TaxSchedule.h"
#include "game/scenes/WelcomeBackSheet.h"
#include "game/services/AudioManager.h"
#include "game/services/BonusSounds.h"
#include "game/services/PurchaseSounds.h"
#include "game/time/RepeatingEvent.h"
#include "game/ui/fuel/FuelPanel.h"
#include "game/ui/fuel/FuelShop.h"
#include "game/ui/fuel/TaxPanel.h"
#include "game/ui/kit/UiKit.h"
#include "game/ui/widgets/CounterPulse.h"
#include "game/ui/widgets/UiElementByWorldPosition.h"
#include "game/ui/windows/RewardToast.h"
#include "game/ui/windows/SheetDim.h"
#include "game/ui/windows/UIWindow.h"
#include "game/world/MoneyCounter.h"
#include "game/world/SimpleFingerTutorial.h"
#include "game/world/TutorialFingerGuide.h"

namespace game::scenes {

namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using ui::ButtonRole;
using ui::IconKind;
using ui::TextRole;

// A row along one edge of the safe area.
GameObject& AddEdgeBar(ui::Kit& kit, GameObject& overlay, const std::string& name, bool top) {
    const ui::Style& look = kit.style();
    GameObject& area = kit.Box(overlay, name + "Area");
    ui::Kit::Stretch(area);
    area.AddComponent<engine::SafeArea>();
    GameObject& bar = kit.Row(area, name, look.gap, {look.edge, look.edge, look.edge, look.edge});
    bar.GetComponent<engine::LayoutGroup>()->childAlignment = TextAnchor::MiddleCenter;
    auto& rect = *bar.GetComponent<engine::RectTransform>();
    rect.SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
    rect.pivot = {0.5f, top ? 1.0f : 0.0f};
    rect.sizeDelta = {0, top ? TopBarHeight(look) : BottomBarHeight(look)};
    return bar;
}

GameObject& AddPremiumCounter(ui::Kit& kit, GameObject& top, Currency& premium) {
    GameObject* plate = nullptr;
    engine::Text& label =
        kit.Counter(top, kPremiumCounterName, IconKind::Gem, TextRole::Counter, &plate);
    auto& shown = plate->AddComponent<MoneyCounter>();
    shown.currency = &premium;
    shown.label = &label;
    return *plate;
}

// What the random bonus plays and pulses: a sparkle and the counter it will pay into when one
// is launched, a jingle and that counter again when it is caught.
void AddBonusFeedback(RandomBonusButton& button, RandomBonus& bonus, const std::string& moneyName,
                      AudioManager* audio, CounterPulse& moneyPulse, CounterPulse& gemPulse) {
    if (audio) {
        audio->sounds.push_back({kBonusSound, {}, BonusClip(), 0.8f, 1, false});
        audio->sounds.push_back({kBonusCaughtSound, {}, BonusCaughtClip(), 0.9f, 1, false});
    }
    const engine::Ref<AudioManager> sound(audio);
    const auto announce = [sound](engine::Ref<CounterPulse> pulse) {
        return [sound, pulse] {
            if (AudioManager* a = sound.get()) a->Play(kBonusSound);
            if (CounterPulse* p = pulse.get()) p->Pulse();
        };
    };
    button.view.onMoneyBonuse.AddListener(announce(&moneyPulse));
    button.view.onDonateBonuse.AddListener(announce(&gemPulse));
    bonus.onBonusPaid.Add(
        engine::Delegate<const engine::BigInteger&, const std::string&>::FromCallable(
            [sound, moneyName, money = engine::Ref<CounterPulse>(&moneyPulse),
             gems = engine::Ref<CounterPulse>(&gemPulse)](const engine::BigInteger&,
                                                          const std::string& currency) {
                if (AudioManager* a = sound.get()) a->Play(kBonusCaughtSound);
                if (CounterPulse* p = (currency == moneyName ? money : gems).get()) p->Pulse();
            }));
}

// Flies a bonus across the site now and then while the game runs: a share of the money, or
// a few gems.
RandomBonus& AddRandomBonus(engine::Scene& scene, GameObject& overlay, Currency& money,
                            Currency& premium, GameObject& toasts, AudioManager* audio,
                            CounterPulse& moneyPulse, CounterPulse& gemPulse) {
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
    RandomBonusButton button = AddRandomBonusButton(scene, overlay, bonus, "Bonus", &toasts);
    // About six seconds across at 60 frames a second: time to spot it and aim.
    button.view.bonusMoveSpeed = 0.0045f;
    button.view.bonusProfitScaleUpSpeed = 3;
    button.view.moneyCurrencyName = money.currencyName;
    button.view.donateCurrencyName = premium.currencyName;
    AddBonusFeedback(button, bonus, money.currencyName, audio, moneyPulse, gemPulse);
    return bonus;
}

TutorialFingerGuide& AddTutorialFinger(ui::Kit& kit, GameObject& overlay, Currency& money,
                                       Equipment* first, engine::Camera* camera) {
    const ui::Style& look = kit.style();
    // The finger stands on its arrow's tip: at the shop button, or over the machine's roof.
    GameObject& finger = kit.Box(overlay, kTutorialFingerName);
    auto& rect = ui::Kit::Pin(finger, {0.5f, 0}, {0.5f, 0}, {520, 200});
    GameObject& look_ = kit.Box(finger, "Look");
    ui::Kit::Stretch(look_);
    // The bubble grows with its words and leans right, so the arrow can point at a button
    // near the left edge; the guide slides it back inside the screen where it must.
    GameObject& bubble =
        kit.Panel(look_, "Bubble", ui::PanelRole::Bubble, engine::LayoutAxis::Horizontal, 0,
                  {look.padding, look.padding, look.tightGap, look.tightGap});
    bubble.GetComponent<engine::Image>()->raycastTarget = false;
    auto& bubbleRect = ui::Kit::Pin(bubble, {0.5f, 1}, {0.5f, 1}, {0, 0});
    bubbleRect.anchoredPosition = {110, 0};
    auto& group = *bubble.GetComponent<engine::LayoutGroup>();
    group.fitContentWidth = true;
    group.fitContentHeight = true;
    engine::Text& text =
        kit.Label(bubble, "BubbleLabel", TextRole::Bubble, "", TextAnchor::MiddleCenter);
    GameObject& arrow = kit.Box(look_, "Arrow");
    ui::Kit::Pin(arrow, {0.5f, 0}, {0.5f, 0}, {120, 90});
    engine::Text& arrowText =
        kit.Label(arrow, "ArrowLabel", TextRole::Display, "\u25BC", TextAnchor::LowerCenter);
    arrowText.fontSize = 72;
    arrowText.minFontSize = 72;
    arrowText.color = look.gold;
    arrowText.shadowColor = engine::Color::Clear();
    ui::Kit::Stretch(arrowText.gameObject());
    GameObject* roof = nullptr;
    if (first) {
        roof = &kit.sceneOf().CreateGameObject("FingerPoint", &first->gameObject());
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
    guide.look = &look_;
    guide.bubble = &bubbleRect;
    guide.waitText = "Open the shop";
    guide.tapText = "Tap to mine!";

    auto& tutorial =
        kit.sceneOf().CreateGameObject("SimpleFingerTutorial").AddComponent<SimpleFingerTutorial>();
    tutorial.moneyCurrency = &money;
    // The first machine costs most of the start money; the tutorial ends once taps have
    // earned a little more than the player began with.
    tutorial.moneyNeedToDisableFinger = 75;
    tutorial.fingerObject = &finger;
    return guide;
}

}  // namespace

float TopBarHeight(const ui::Style& look) {
    return look.counterHeight + 2 * look.edge;
}
float BottomBarHeight(const ui::Style& look) {
    return look.barButtonHeight + 2 * look.edge;
}

MoneyCounter& AddMoneyCounter(engine::Scene& scene, GameObject& overlay, Currency& money,
                              const std::string& name) {
    ui::Kit kit(scene);
    const ui::Style& look = kit.style();
    GameObject* plate = nullptr;
    engine::Text& label = kit.Counter(overlay, name, IconKind::Coin, TextRole::Hero, &plate);
    // The money's plate takes the pointer: a tap on it never reaches the machine behind.
    plate->GetComponent<engine::Image>()->raycastTarget = true;
    // The hero of the bar: as wide as a long amount wants, less where the bar is narrow.
    ui::Kit::Size(*plate, {-1, look.counterHeight}, {640, look.counterHeight}, {0, -1});
    auto& counter = plate->AddComponent<MoneyCounter>();
    counter.currency = &money;
    counter.label = &label;
    return counter;
}

HudWindow AddHudWindow(engine::Scene& scene, GameObject& overlay, const std::string& name,
                       const std::string& title, SheetHeight height) {
    ui::Kit kit(scene);
    const ui::Style& look = kit.style();
    // The window sits on a holder of its own (it deactivates the sheet it slides): the safe
    // area less the bars, in which a lane as wide as a sheet may be stands in the middle.
    GameObject& holder = kit.Box(overlay, name);
    ui::Kit::Stretch(holder);
    holder.AddComponent<engine::SafeArea>();
    auto& room = holder.AddComponent<engine::LayoutGroup>();
    room.axis = engine::LayoutAxis::Horizontal;
    room.padding = {look.edge, look.edge, TopBarHeight(look), BottomBarHeight(look)};
    room.childAlignment = TextAnchor::UpperCenter;
    room.childFillWidth = false;
    GameObject& lane = kit.Box(holder, name + "Lane");
    ui::Kit::Size(lane, {0, 0}, {look.sheetMaxWidth, -1});

    // The sheet itself slides; nothing places it, so sliding lays nothing out again.
    GameObject& panel = kit.Panel(lane, name + "Panel", ui::PanelRole::Sheet,
                                  engine::LayoutAxis::Vertical, look.gap, look.Padding());
    auto& panelRect = ui::Kit::Stretch(panel);
    if (height == SheetHeight::Content) {
        panelRect.SetAnchors({0, 0}, {1, 0});
        panelRect.pivot = {0.5f, 0};
        panel.GetComponent<engine::LayoutGroup>()->fitContentHeight = true;
    }
    constexpr float kOffScreen = -4000;
    panelRect.anchoredPosition = {0, kOffScreen};

    GameObject& header = kit.Row(panel, name + "Header", look.gap);
    engine::Text& titleText = kit.Label(header, name + "Title", TextRole::Title, title);
    ui::Kit::Grow(titleText.gameObject(), 1, -1);
    GameObject& tools = kit.Row(header, name + "Tools", look.gap);
    GameObject& content = kit.Column(panel, name + "Content", look.gap);
    if (height == SheetHeight::Room) ui::Kit::Grow(content, -1, 1);

    auto& window = holder.AddComponent<UIWindow>();
    window.menuRectTransform = &panelRect;
    window.showPosition = {0, 0};
    window.hidePosition = {0, kOffScreen};
    window.moveSpeed = 12;
    window.minDistance = 1;
    kit.Button(header, name + "Close", ButtonRole::Neutral, "Close",
               [target = engine::Ref<UIWindow>(&window)] {
                   if (UIWindow* w = target.get()) w->Hide();
               });
    return {window, panel, content, titleText, tools};
}

HudHandles BuildHud(engine::Scene& scene, GameObject& overlay, const GameHandles& game,
                    const SiteWorldHandles& site, GameObject& moneyCounter) {
    HudHandles h;
    Currency* money = game.money;
    Currency* premium = game.premium;
    if (!money || !premium) return h;
    ui::Kit kit(scene);
    const ui::Style& look = kit.style();
    if (auto* canvas = overlay.GetComponent<engine::Canvas>())
        canvas->minScalePerPixelRatio = look.minScalePerPixelRatio;
    overlay.AddComponent<PurchaseSounds>().currencies = {money, premium};

    // Drawn in this order: the top bar, the bonus, the finger, the dimming layer, the
    // sheets, the bottom bar (which opens and closes them) on top.
    GameObject& top = AddEdgeBar(kit, overlay, kHudTopName, true);
    h.top = &top;
    std::vector<engine::Ref<UIWindow>> windows;
    // The toggles outlive this call: they hold a copy of the list, filled below.
    auto shared = std::make_shared<std::vector<engine::Ref<UIWindow>>>();
    const auto toggleShared = [shared](std::size_t which) {
        return [shared, which] {
            AnnounceButtonTap();
            const std::vector<engine::Ref<UIWindow>>& all = *shared;
            for (std::size_t i = 0; i < all.size(); ++i) {
                UIWindow* w = all[i].get();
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
    ui::ButtonParts gear =
        kit.Button(top, "SettingsButton", ButtonRole::Plain, "\u2699", toggleShared(3));
    gear.label.fontSize = 72;
    ui::Kit::Size(gear.object, {look.touchTarget, look.touchTarget},
                  {look.touchTarget, look.counterHeight}, {0, 0});
    kit.Space(top, "HudTopLeftRoom");
    moneyCounter.transform().SetParent(&top.transform(), false);
    GameObject& gems = AddPremiumCounter(kit, top, *premium);
    h.premiumCounter = &gems;
    kit.Space(top, "HudTopRightRoom");

    // What was caught or paid shows just under the counters, for a moment.
    auto& moneyPulse = moneyCounter.AddComponent<CounterPulse>();
    auto& gemPulse = gems.AddComponent<CounterPulse>();
    // Below the row of the gift and the tap bonus banner too, so a reward never hides under
    // them.
    GameObject& toasts = AddToastColumn(kit, overlay, "HudToasts",
                                        TopBarHeight(look) + look.touchTarget * 1.4f + look.gap);
    h.randomBonus =
        &AddRandomBonus(scene, overlay, *money, *premium, toasts, game.audio, moneyPulse, gemPulse);
    RewardToast& taxToast = AddRewardToast(kit, toasts, "TaxToast").toast;
    Equipment* first = nullptr;
    if (!game.mines.empty() && !game.mines.front().equipment.empty())
        first = game.mines.front().equipment.front();
    TutorialFingerGuide& finger = AddTutorialFinger(kit, overlay, *money, first, site.camera);
    h.finger = &finger;

    GameObject& events = AddHudEventsLayer(scene, overlay);

    GameObject& dim = kit.Box(overlay, kSheetDimName);
    ui::Kit::Stretch(dim);
    auto& layer = dim.AddComponent<engine::Image>();
    layer.color = look.dim;
    h.dim = &dim;

    HudWindow shop = AddHudWindow(scene, overlay, kShopWindowName, "Shop");
    h.shopPages = &FillShopSheet(scene, shop, game.mines, *money, *premium);
    HudWindow fuel =
        AddHudWindow(scene, overlay, kFuelWindowName, "Fuel tank", SheetHeight::Content);
    FuelShop* fuelShop = nullptr;
    std::optional<FuelPanel> fuelPanel;
    if (game.fuel) fuelPanel.emplace(FillFuelSheet(scene, fuel, *game.fuel));
    if (fuelPanel) fuelShop = &fuelPanel->shop;
    h.fuelShop = fuelShop;
    HudWindow tax = AddHudWindow(scene, overlay, kTaxWindowName, "Tax", SheetHeight::Content);
    std::optional<TaxPanel> taxPanel;
    if (game.tax) taxPanel.emplace(FillTaxSheet(scene, tax, *game.tax));
    HudWindow settings =
        AddHudWindow(scene, overlay, kSettingsWindowName, "Settings", SheetHeight::Content);
    FillSettingsSheet(scene, settings, game.haptic);
    HudWindow welcome = AddHudWindow(scene, overlay, kWelcomeBackWindowName, kWelcomeBackTitle);
    if (game.fuel) {
        h.welcomeBack = &AddWelcomeBackSheet(scene, overlay, *game.fuel, welcome);
        WireBiggerTank(scene, *h.welcomeBack, fuel, *fuelPanel, toggleShared(1));
    }
    h.shop = &shop.window;
    h.fuel = &fuel.window;
    h.tax = &tax.window;
    h.settings = &settings.window;
    h.welcome = &welcome.window;
    windows = {&shop.window, &fuel.window, &tax.window, &settings.window, &welcome.window};
    *shared = windows;
    finger.windows = windows;

    // The site stays in sight, dimmed, behind an open sheet; a press beside the sheet closes it.
    auto& dimming = overlay.AddComponent<SheetDim>();
    dimming.windows = windows;
    dimming.layer = &layer;
    dimming.opacity = look.dim.a;
    dim.AddComponent<engine::EventTrigger>().Add(
        engine::EventTriggerType::PointerClick, [shared](const engine::PointerEventData&) {
            for (const engine::Ref<UIWindow>& window : *shared)
                if (UIWindow* w = window.get(); w && w->IsShowed()) w->Hide();
        });
    dim.SetActive(false);

    // One sheet at a time: a bar button opens its own and closes the others, or closes its
    // own when it is open.
    GameObject& bar = AddEdgeBar(kit, overlay, kHudBarName, false);
    h.bar = &bar;
    kit.Space(bar, "HudBarLeftRoom");
    const auto barButton = [&](const char* name, ButtonRole role, const char* label,
                               std::size_t which) -> ui::ButtonParts {
        ui::ButtonParts b = kit.Button(bar, name, role, label, toggleShared(which));
        ui::Kit::Size(b.object, {look.touchTarget, look.touchTarget}, {320, look.barButtonHeight},
                      {0, 0});
        return b;
    };
    ui::ButtonParts shopButton = barButton("ShopButton", ButtonRole::Buy, "Shop", 0);
    ui::ButtonParts fuelButton = barButton("FuelButton", ButtonRole::Fuel, "Fuel", 1);
    ui::ButtonParts taxButton = barButton("TaxButton", ButtonRole::Neutral, "Tax", 2);
    kit.Space(bar, "HudBarRightRoom");
    // A dry tank stops every machine: the bar says so until the tank is filled.
    if (fuelShop) {
        const engine::Ref<engine::Image> face(&fuelButton.face);
        const engine::Ref<engine::Text> word(&fuelButton.label);
        const engine::Color dry = look.warning, normal = look.fuel;
        const auto show = [face, word, dry, normal](bool empty) {
            if (engine::Image* f = face.get()) f->color = empty ? dry : normal;
            if (engine::Text* w = word.get()) w->SetText(empty ? "Refuel!" : "Fuel");
        };
        fuelShop->onTankEmpty.AddListener([show] { show(true); });
        fuelShop->onTankFull.AddListener([show] { show(false); });
    }

    h.events = BuildHudEvents(scene, events, game, h, shopButton.face);
    if (game.tax && game.taxDue && taxPanel)
        h.taxDue = &WireTaxDue(
            scene, overlay, *game.tax, *game.taxDue,
            {taxButton.face, taxButton.label, tax, *taxPanel, taxToast, &moneyPulse, &gemPulse});

    finger.waitAt = &shopButton.rect;
    finger.area = top.transform().parent()->gameObject().GetComponent<engine::RectTransform>();
    finger.keepOff = {top.GetComponent<engine::RectTransform>()};
    return h;
}

}  // namespace game::scenes
