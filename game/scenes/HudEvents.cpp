/*
 * Builds the part of the HUD that answers game events: the tap bonus banner, the daily gift with
 * its note of what it paid, the light on the Shop button, the chip naming the next goal, and the
 * relay that gives button taps a sound and a haptic. The layer comes first and hands back a lane,
 * which BuildHudEvents fills later, when the economy and the sheets exist. From then on listeners
 * carry the changes; they hold Refs and test them at each call, so a widget that is gone is
 * skipped. The light and the chip share one NextPurchase, listed in unlocking order.
 */
#include "game/scenes/HudEvents.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/Currency.h"
#include "game/economy/CurrencyEvents.h"
#include "game/economy/DailyGift.h"
#include "game/economy/Equipment.h"
#include "game/economy/FuelSystem.h"
#include "game/economy/NextPurchase.h"
#include "game/scenes/GameHud.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/ShopSheet.h"
#include "game/services/AudioManager.h"
#include "game/services/Haptic.h"
#include "game/time/OneTimeEvent.h"
#include "game/time/RepeatingEvent.h"
#include "game/ui/ShopPages.h"
#include "game/ui/hud/DailyGiftView.h"
#include "game/ui/hud/NextGoalView.h"
#include "game/ui/hud/ShopLight.h"
#include "game/ui/kit/AffordableColor.h"
#include "game/ui/kit/UiKit.h"
#include "game/ui/widgets/CircelProgressBar.h"
#include "game/ui/widgets/ProgressRing.h"
#include "game/ui/widgets/SomeButtonTap.h"
#include "game/ui/widgets/TimeTextDraw.h"
#include "game/ui/windows/ColorShine.h"
#include "game/ui/windows/ColorShineSingle.h"
#include "game/ui/windows/UIElementShow.h"
#include "game/ui/windows/UIWindow.h"
#include "game/world/TutorialFingerGuide.h"

namespace game::scenes {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::TextAnchor;
using ui::ButtonRole;
using ui::IconKind;
using ui::PanelRole;
using ui::TextRole;

constexpr const char* kLaneName = "HudEventsLane";

// How far off its place a sliding card starts: beyond the widest card there is.
float SlideOffset(const ui::Style& look) {
    // The distance has no side of its own: a card at the right edge adds it and one at the left
    // edge negates it. With a sheet width of 600, the banner waits at 300 and the gift's note at
    // -300.
    return look.sheetMaxWidth / 2;
}

// Puts `child` after the siblings made since it, so a group places it last.
void MoveToEnd(GameObject& child, GameObject& parent, GameObject& elsewhere) {
    // The detour is what moves the child: it comes back as a newcomer and joins at the end.
    // `elsewhere` has to be a different object from `parent`.
    child.transform().SetParent(&elsewhere.transform(), false);
    child.transform().SetParent(&parent.transform(), false);
}

// A button no group places: as wide as what it holds, its icons keeping their shape.
void FitAround(GameObject& button) {
    // The group is used without a check, so this is only for buttons that carry one. The height is
    // left alone; both callers have pinned it to the touch target before.
    auto& group = *button.GetComponent<engine::LayoutGroup>();
    group.fitContentWidth = true;
    group.childFillHeight = false;
}

// A wrapped present drawn with the kit's panels: a red box, a gold ribbon across and down,
// and a bow of two gold loops on the lid.
GameObject& GiftIcon(ui::Kit& kit, GameObject& parent, float size) {
    const ui::Style& look = kit.style();
    GameObject& icon = kit.Box(parent, "GiftIcon");
    ui::Kit::Size(icon, {size, size}, {size, size}, {0, 0});
    const auto part = [&](const char* name, engine::Color color, engine::LayoutPadding inset,
                          float corner) {
        GameObject& piece = kit.Box(icon, name);
        ui::Kit::Stretch(piece, inset);
        auto& image = piece.AddComponent<engine::Image>();
        image.color = color;
        image.cornerRadius = corner;
        // The picture takes no taps itself, so they are left to the button it lies on.
        image.raycastTarget = false;
    };
    const float s = size;
    // The insets are left, right, top and bottom, as shares of the size. At size 100 the lid spans
    // 22 to 38 from the top and the box starts at 30, so the lid overlaps it by 8. Later pieces
    // are drawn over earlier ones, which is why the ribbons and the bow follow the box and the
    // lid.
    part("Box", look.warning, {s * 0.08f, s * 0.08f, s * 0.3f, 0}, s * 0.08f);
    part("Lid", look.warning, {0, 0, s * 0.22f, s * 0.62f}, s * 0.06f);
    part("RibbonDown", look.gold, {s * 0.43f, s * 0.43f, s * 0.22f, 0}, 0);
    part("RibbonAcross", look.gold, {0, 0, s * 0.3f, s * 0.62f}, 0);
    part("BowLeft", look.gold, {s * 0.18f, s * 0.5f, 0, s * 0.76f}, s * 0.12f);
    part("BowRight", look.gold, {s * 0.5f, s * 0.18f, 0, s * 0.76f}, s * 0.12f);
    return icon;
}

// A card that slides in from beside its place (UIElementShow), hung from `anchor` of the lane
// and as large as what it holds.
GameObject& SlidingCard(ui::Kit& kit, GameObject& lane, const std::string& name,
                        engine::Vector2 anchor, engine::Vector2 shown, engine::Vector2 hidden,
                        UIElementShow** slide) {
    // The card is returned and its slide goes out through `slide`, which is written without a
    // check and so must not be null. `shown` and `hidden` are offsets from the anchored place, not
    // positions in the lane.
    const ui::Style& look = kit.style();
    GameObject& card =
        kit.Panel(lane, name, PanelRole::Plate, engine::LayoutAxis::Horizontal, look.gap,
                  {look.padding, look.padding, look.tightGap, look.tightGap});
    // A card only tells something, so its plate must not catch taps meant for what lies behind it.
    card.GetComponent<engine::Image>()->raycastTarget = false;
    auto& group = *card.GetComponent<engine::LayoutGroup>();
    group.fitContentWidth = true;
    group.fitContentHeight = true;
    group.childFillWidth = false;
    group.childFillHeight = false;  // icons keep their shape
    group.childAlignment = TextAnchor::MiddleCenter;
    // One point serves as both anchor and pivot: a card hung at {1, 1} keeps its top right corner
    // in the lane's and grows to the left and down as its text gets longer. The size is zero
    // because the group fits it to the content.
    auto& rect = ui::Kit::Pin(card, anchor, anchor, {0, 0});
    auto& show = card.AddComponent<UIElementShow>();
    show.uiElement = &rect;
    show.showPosition = shown;
    show.hidePosition = hidden;
    show.speed = 10;
    show.minimalUnit = 0.005f;
    *slide = &show;
    return card;
}

// The event's signals drive the whole banner: the beginning fills it and slides it in, two
// progress signals move the ring and the clock, and the finish slides it away. No code here polls
// the event.
void BuildTapBonusBanner(ui::Kit& kit, GameObject& lane, RepeatingEvent& event,
                         HudEventsHandles& h) {
    const ui::Style& look = kit.style();
    UIElementShow* slide = nullptr;
    GameObject& banner =
        SlidingCard(kit, lane, kTapBonusBannerName, {1, 1}, {0, 0}, {SlideOffset(look), 0}, &slide);
    GameObject& ring = kit.Box(banner, "TapBonusRing");
    ui::Kit::Size(ring, {look.touchTarget, look.touchTarget}, {look.touchTarget, look.touchTarget},
                  {0, 0});
    auto& dots = ring.AddComponent<ProgressRing>();
    dots.color = look.gold;
    dots.trackColor = look.track;
    dots.raycastTarget = false;
    ring.AddComponent<CircelProgressBar>();
    // The escape takes exactly four hex digits, so the 5 after it is a character of its own and
    // the label reads as a multiplication sign and a five. The text is fixed and does not follow
    // the event.
    engine::Text& times =
        kit.Label(ring, "TapBonusTimes", TextRole::Counter, "\u00D75", TextAnchor::MiddleCenter);
    times.color = look.gold;
    ui::Kit::Stretch(times.gameObject());
    GameObject& words = kit.Column(banner, "TapBonusWords", 0);
    words.GetComponent<engine::LayoutGroup>()->childAlignment = TextAnchor::MiddleLeft;
    kit.Label(words, "TapBonusCaption", TextRole::Note, "Tap bonus");
    engine::Text& seconds = kit.Label(words, "TapBonusSeconds", TextRole::Counter, "00:00");
    seconds.color = look.label;
    auto& clock = seconds.gameObject().AddComponent<TimeTextDraw>();
    clock.timeText = &seconds;

    const Ref<UIElementShow> shown(slide);
    const Ref<ProgressRing> progress(&dots);
    const Ref<TimeTextDraw> left(&clock);
    const Ref<RepeatingEvent> source(&event);
    event.onEventBegin.AddListener([shown, progress, left, source] {
        // The event reports its seconds from the next one on: the banner starts full.
        if (const RepeatingEvent* e = source.get()) {
            // The casts come before the division to keep the fraction: 45 seconds left of 60 give
            // 0.75. A life time of zero would divide by zero, so it shows a full ring instead.
            if (ProgressRing* p = progress.get())
                p->SetProgress(e->eventLifeTime > 0 ? static_cast<float>(e->timeLeft) /
                                                          static_cast<float>(e->eventLifeTime)
                                                    : 1.0f);
            if (TimeTextDraw* t = left.get()) t->SetMinutesAndSecondsTime(e->timeLeft);
        }
        if (UIElementShow* s = shown.get()) s->Show();
    });
    event.onEventFinish.AddListener([shown] {
        if (UIElementShow* s = shown.get()) s->Hide();
    });
    event.inEventTimeProgress.AddListener([progress](float share) {
        if (ProgressRing* p = progress.get()) p->SetProgress(share);
    });
    event.inEventSecondsTimeLeft.AddListener([left](std::int64_t secondsLeft) {
        if (TimeTextDraw* t = left.get()) t->SetMinutesAndSecondsTime(secondsLeft);
    });
    h.tapBonusBanner = slide;
    h.tapBonusRing = &dots;
    h.tapBonusSeconds = &seconds;
}

// Expects `game.dailyGift` and `game.records` to be set, which BuildHudEvents checks before the
// call. The payer gets an object of its own outside the lane, so switching the button off does not
// reach it.
void BuildDailyGift(ui::Kit& kit, GameObject& lane, const GameHandles& game, HudEventsHandles& h) {
    const ui::Style& look = kit.style();
    OneTimeEvent& event = *game.dailyGift;
    GameObject& holder = kit.sceneOf().CreateGameObject(kDailyGiftEvent + std::string("Pay"));
    auto& gift = holder.AddComponent<DailyGift>();
    gift.giftEvent = &event;
    gift.moneyCurrency = game.money;
    gift.donateCurrency = game.premium;
    gift.fuelSystem = game.fuel;
    gift.gifts = game.records->dailyGifts;

    const Ref<DailyGift> pay(&gift);
    // The label starts empty and is handed to the view below, which takes care of the text. The
    // tap is announced after the collecting, and even when the payer is gone.
    ui::ButtonParts button = kit.Button(
        lane, kGiftButtonName, ButtonRole::Plain, "",
        [pay] {
            if (DailyGift* g = pay.get()) g->Collect();
            AnnounceButtonTap();
        },
        TextRole::Price);
    ui::Kit::Pin(button.object, {0, 1}, {0, 1}, {0, look.touchTarget});
    FitAround(button.object);
    GiftIcon(kit, button.object, look.iconSize);
    // The button came with its label already inside, so the icon landed behind it; moving the
    // label to the end puts the present first and the words after it. The lane is only the
    // stopover.
    MoveToEnd(button.label.gameObject(), button.object, lane);
    auto& shine = button.object.AddComponent<ColorShineSingle>();
    shine.graphic = &button.face;
    shine.shineColor = look.fuel;
    shine.shineSpeed = 3;
    shine.seconds = 0.6f;

    UIElementShow* slide = nullptr;
    // Negative is down: with a touch target of 48 and a gap of 8 the note hangs at -56, one gap
    // under the button. Both of its positions use this height, so it slides purely sideways.
    const float below = -(look.touchTarget + look.gap);
    GameObject& note = SlidingCard(kit, lane, kGiftPaidName, {0, 1}, {0, below},
                                   {-SlideOffset(look), below}, &slide);
    GameObject& coin =
        kit.Icon(note, kGiftPaidName + std::string("Coin"), IconKind::Coin, look.iconSize);
    GameObject& gem =
        kit.Icon(note, kGiftPaidName + std::string("Gem"), IconKind::Gem, look.iconSize);
    engine::Text& amount = kit.Label(note, kGiftPaidName + std::string("Amount"), TextRole::Counter,
                                     "", TextAnchor::MiddleLeft);
    amount.color = look.gold;

    auto& view = button.object.AddComponent<ui::DailyGiftView>();
    view.gift = &gift;
    view.giftEvent = &event;
    view.label = &button.label;
    view.shine = &shine;
    view.paidNote = slide;
    view.paidAmount = &amount;
    view.paidCoin = &coin;
    view.paidGem = &gem;

    // Collected: the event waits again, and the button says what it paid.
    const Ref<OneTimeEvent> restart(&event);
    const Ref<ui::DailyGiftView> paid(&view);
    gift.onGiftCollected.AddListener([restart, paid] {
        if (OneTimeEvent* e = restart.get()) e->RestartEvent();
        if (ui::DailyGiftView* v = paid.get()) v->ShowPaid();
    });
    h.gift = &gift;
    h.giftView = &view;
    h.giftButton = &button.object;
}

// Three parts work in a ring: the currency rules watch the money and call the light, the light
// works the shine on the Shop button's face, and the light in turn holds the rules and the next
// purchase.
void BuildShopLight(engine::Scene& scene, const GameHandles& game, NextPurchase& next,
                    engine::Image& shopButtonFace, HudEventsHandles& h) {
    const ui::Style& look = ui::Look();
    auto& shine = shopButtonFace.gameObject().AddComponent<ColorShineSingle>();
    shine.graphic = &shopButtonFace;
    shine.shineColor = look.gold;
    shine.shineSpeed = 3;
    shine.seconds = 0.8f;

    GameObject& object = scene.CreateGameObject("ShopLight");
    auto& light = object.AddComponent<ui::ShopLight>();
    auto& rules = object.AddComponent<CurrencyEvents>();
    rules.currency = game.money;
    const Ref<ui::ShopLight> target(&light);
    // Both rules are made at once because `reached` and `fell` are references into this vector.
    // Adding the second rule after taking the first reference could move the storage and leave
    // that reference dangling.
    rules.curencyEvents.resize(2);
    CurrencyEvent& reached = rules.curencyEvents[0];
    reached.currencyEventName_ForInspectorOnly = "Money reaches the cheapest purchase";
    reached.currencyEventType = CurrenctEventType::moreThen;
    reached.action.AddListener([target] {
        if (ui::ShopLight* l = target.get()) l->Light();
    });
    CurrencyEvent& fell = rules.curencyEvents[1];
    fell.currencyEventName_ForInspectorOnly = "Money falls below it";
    fell.currencyEventType = CurrenctEventType::lessThen;
    fell.action.AddListener([target] {
        if (ui::ShopLight* l = target.get()) l->Dim();
    });
    // Neither rule was given an amount above; the light receives the rules together with the
    // purchase whose price they are about.
    light.money = game.money;
    light.nextPurchase = &next;
    light.rules = &rules;
    light.shine = &shine;
    h.shopLight = &light;
    h.shopShine = &shine;
}

void BuildNextGoal(ui::Kit& kit, GameObject& lane, const HudHandles& hud, NextPurchase& next,
                   std::vector<int> pageOf, HudEventsHandles& h) {
    const ui::Style& look = kit.style();
    // The HUD's handles may be null, and so may these Refs; the tap handler tests them before it
    // uses them.
    const Ref<UIWindow> shop(hud.shop);
    const Ref<ShopPages> pages(hud.shopPages);
    const Ref<NextPurchase> goal(&next);
    // The page list moves into the handler, which needs it at each tap, long after the vector in
    // BuildHudEvents is gone. Entry i belongs to entry i of the purchase list, so the two must not
    // be changed separately.
    ui::ButtonParts chip = kit.Button(
        lane, kNextGoalName, ButtonRole::Neutral, "",
        [shop, pages, goal, pageOf = std::move(pageOf)] {
            AnnounceButtonTap();
            UIWindow* window = shop.get();
            if (!window) return;
            window->Show();
            // After the window's own turn to the newest page.
            const NextPurchase* n = goal.get();
            // With no next purchase, or an index beyond the page list, the sheet simply stays on
            // the page it opened with.
            if (ShopPages* p = pages.get(); p && n && n->next() && n->index() < pageOf.size())
                p->Show(pageOf[n->index()]);
        },
        TextRole::Heading);
    ui::Kit::Pin(chip.object, {0.5f, 0}, {0.5f, 0}, {0, look.touchTarget});
    FitAround(chip.object);
    // Unlike on the gift button, the label stays where it was made, so the chip reads name, coin,
    // price.
    kit.Icon(chip.object, kNextGoalName + std::string("Coin"), IconKind::Coin,
             look.iconSize * 0.75f);
    engine::Text& price = kit.Label(chip.object, kNextGoalName + std::string("Price"),
                                    TextRole::Price, "", TextAnchor::MiddleLeft);
    price.color = look.gold;

    // The view has an object of its own because the chip is switched off below; placed on the
    // chip, it would go inactive along with it.
    GameObject& holder = kit.sceneOf().CreateGameObject(kNextGoalName + std::string("View"));
    auto& view = holder.AddComponent<ui::NextGoalView>();
    view.nextPurchase = &next;
    // The finger is optional; without one the view's field keeps its default.
    if (hud.finger) view.tutorialFinger = &hud.finger->gameObject();
    view.chip = &chip.object;
    view.nameLabel = &chip.label;
    view.priceLabel = &price;
    view.nameOf = [](const BuyableObject& item) { return ShopItemName(item); };
    // Its name and price are still empty at this point, so the chip starts hidden rather than as a
    // bare coin.
    chip.object.SetActive(false);
    h.nextGoal = &view;
    h.nextGoalChip = &chip.object;
}

// The single place where a button tap turns into feedback, so another sound or haptic for taps is
// set here and not at each button. Either service may be absent without silencing the other.
SomeButtonTap& BuildButtonTapRelay(engine::Scene& scene, const GameHandles& game) {
    auto& relay = scene.CreateGameObject(kButtonTapRelayName).AddComponent<SomeButtonTap>();
    relay.onSomeButtonTap.AddListener(
        [audio = Ref<AudioManager>(game.audio), haptic = Ref<Haptic>(game.haptic)] {
            if (AudioManager* a = audio.get()) a->Play(AudioManager::kButtonTap);
            if (Haptic* v = haptic.get()) v->SingleLightTaptic();
        });
    return relay;
}

}  // namespace

// Goes through a static call, so a click handler needs neither the scene nor the relay to announce
// its tap.
void AnnounceButtonTap() {
    SomeButtonTap::ButtonTapStatic();
}

// Two boxes, one in the other: the outer is kept inside the safe area, and the lane's insets are
// measured from there, so the device's margins and the bars' heights add up. BuildHudEvents
// expects the lane, not the layer.
GameObject& AddHudEventsLayer(engine::Scene& scene, GameObject& overlay) {
    ui::Kit kit(scene);
    const ui::Style& look = kit.style();
    GameObject& layer = kit.Box(overlay, kHudEventsName);
    ui::Kit::Stretch(layer);
    layer.AddComponent<engine::SafeArea>();
    GameObject& lane = kit.Box(layer, kLaneName);
    ui::Kit::Stretch(lane, {look.edge, look.edge, TopBarHeight(look), BottomBarHeight(look)});
    return lane;
}

HudEventsHandles BuildHudEvents(engine::Scene& scene, GameObject& lane, const GameHandles& game,
                                const HudHandles& hud, engine::Image& shopButtonFace) {
    HudEventsHandles h;
    // After refused records nothing is made, and each handle stays null.
    if (!game.built()) return h;
    ui::Kit kit(scene);
    h.buttonTap = &BuildButtonTapRelay(scene, game);
    if (game.tapBonus) BuildTapBonusBanner(kit, lane, *game.tapBonus, h);
    // The records are needed besides the event, since the list of gifts is read from them.
    if (game.dailyGift && game.records) BuildDailyGift(kit, lane, game, h);

    // The mines and their machines in unlocking order, each with the shop page it is on.
    auto& next = scene.CreateGameObject("NextPurchase").AddComponent<NextPurchase>();
    // Runs parallel to `next.buyables`, so each purchase added below needs a page added with it.
    // The page is the mine's index: with three machines to a mine, entries 0 to 3 are on page 0,
    // and entry 5, the second mine's first machine, is on page 1. The shop's pages have to follow
    // the order of `game.mines` for this to hold.
    std::vector<int> pageOf;
    for (std::size_t m = 0; m < game.mines.size(); ++m) {
        next.buyables.emplace_back(game.mines[m].mine);
        pageOf.push_back(static_cast<int>(m));
        for (Equipment* piece : game.mines[m].equipment) {
            next.buyables.emplace_back(piece);
            pageOf.push_back(static_cast<int>(m));
        }
    }
    h.nextPurchase = &next;
    BuildShopLight(scene, game, next, shopButtonFace, h);
    // The last use of the page list, so it is moved; it must not be read after this call.
    BuildNextGoal(kit, lane, hud, next, std::move(pageOf), h);
    return h;
}

// Lays a white wash over the whole button and lets a ColorShine work on that instead of on the
// button's face, whose own colour stays untouched.
ColorShine& AddKeyHighlight(ui::Kit& kit, GameObject& button) {
    const ui::Style& look = kit.style();
    GameObject& wash = kit.Box(button, button.name() + "Highlight");
    ui::Kit::Stretch(wash);
    // Without this the button's layout group would give the wash a slot beside the label and icons
    // instead of letting it cover them.
    wash.AddComponent<engine::LayoutElement>().ignoreLayout = true;
    auto& image = wash.AddComponent<engine::Image>();
    // White at zero alpha is invisible at rest and differs from the shine's colour in alpha alone,
    // so the wash fades between 0 and 0.4 without a change of tint.
    image.color = engine::Color{1, 1, 1, 0};
    image.cornerRadius = look.corner;
    image.raycastTarget = false;
    auto& shine = wash.AddComponent<ColorShine>();
    shine.graphic = &image;
    shine.shineColor = engine::Color{1, 1, 1, 0.4f};
    // On a button with a price the highlight follows whether it can be afforded. The state is set
    // at once here, so the shine is right from the start; a button without the component keeps its
    // shine as it was made.
    if (auto* affordable = button.GetComponent<ui::AffordableColor>()) {
        affordable->highlight = &shine;
        shine.SetEnabled(affordable->affordable());
    }
    return shine;
}

}  // namespace game::scenes
