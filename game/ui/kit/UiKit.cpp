/*
 * Composes the interface's widgets out of engine components, each builder resting on smaller ones:
 * Box makes the object with its rectangle, Panel and ButtonFace add a face and a group, and rows,
 * cards, counters and buttons come from those. The style turns roles into sizes and colours. Size
 * and Grow tell a group what an object wants, while Stretch and Pin set rectangles directly for
 * objects outside one. Several builders fetch components their helpers added without a null check,
 * so those helpers must go on adding them.
 */
#include "game/ui/kit/UiKit.h"

#include <utility>

#include "engine/scene/Scene.h"
#include "engine/ui/RectMask.h"
#include "game/economy/Currency.h"
#include "game/ui/kit/AffordableColor.h"
#include "game/ui/widgets/ChoseColor.h"

namespace game::ui {

using engine::GameObject;
using engine::LayoutAxis;
using engine::Vector2;

namespace {

void Apply(engine::Text& text, const TextStyle& s, const Style& look) {
    // Best fit works between these two sizes: with the default style a Price label is written at
    // 38 and may shrink to 28.
    text.fontSize = s.size;
    text.minFontSize = s.minSize;
    text.bestFit = true;
    text.bold = s.bold;
    text.color = s.color;
    // Text takes no presses, so a tap on a button's word lands on the face behind it, where the
    // trigger sits.
    text.raycastTarget = false;
    if (s.shadow) text.shadowColor = look.textShadow;
}

engine::LayoutGroup& Group(GameObject& object, LayoutAxis axis, float spacing,
                           engine::LayoutPadding padding, engine::TextAnchor alignment) {
    auto& group = object.AddComponent<engine::LayoutGroup>();
    group.axis = axis;
    group.spacing = spacing;
    group.padding = padding;
    group.childAlignment = alignment;
    return group;
}

}  // namespace

// Reuses a rectangle that is already there, so asking again, as Parts does, gives the same one and
// not a second.
engine::RectTransform& Kit::RectOf(GameObject& object) {
    if (auto* rect = object.GetComponent<engine::RectTransform>()) return *rect;
    return object.AddComponent<engine::RectTransform>();
}

GameObject& Kit::Box(GameObject& parent, const std::string& name) {
    GameObject& object = scene.CreateGameObject(name, &parent);
    RectOf(object);
    return object;
}

GameObject& Kit::Column(GameObject& parent, const std::string& name, float spacing,
                        engine::LayoutPadding padding) {
    GameObject& object = Box(parent, name);
    Group(object, LayoutAxis::Vertical, spacing, padding, engine::TextAnchor::UpperCenter);
    return object;
}

GameObject& Kit::Row(GameObject& parent, const std::string& name, float spacing,
                     engine::LayoutPadding padding) {
    GameObject& object = Box(parent, name);
    Group(object, LayoutAxis::Horizontal, spacing, padding, engine::TextAnchor::MiddleLeft);
    return object;
}

GameObject& Kit::Panel(GameObject& parent, const std::string& name, PanelRole role, LayoutAxis axis,
                       float spacing, engine::LayoutPadding padding) {
    GameObject& object = Box(parent, name);
    auto& face = object.AddComponent<engine::Image>();
    face.color = look.Panel(role);
    face.cornerRadius = role == PanelRole::Sheet ? look.sheetCorner : look.corner;
    Group(object, axis, spacing, padding,
          axis == LayoutAxis::Vertical ? engine::TextAnchor::UpperCenter
                                       : engine::TextAnchor::MiddleLeft);
    return object;
}

GameObject& Kit::Space(GameObject& parent, const std::string& name, float share) {
    GameObject& object = Box(parent, name);
    // The share goes on both axes because the box does not know whether its parent is a row or a
    // column. With minimum and preferred at 0 it claims nothing but spare room.
    Size(object, {0, 0}, {0, 0}, {share, share});
    return object;
}

engine::Text& Kit::Label(GameObject& parent, const std::string& name, TextRole role,
                         const std::string& text, engine::TextAnchor alignment) {
    GameObject& object = Box(parent, name);
    auto& label = object.AddComponent<engine::Text>();
    Apply(label, look.Text(role), look);
    label.alignment = alignment;
    label.SetText(text);
    return label;
}

engine::Text& Kit::Paragraph(GameObject& parent, const std::string& name, TextRole role,
                             const std::string& text, engine::TextAnchor alignment) {
    engine::Text& label = Label(parent, name, role, text, alignment);
    label.wrap = true;
    return label;
}

ButtonParts Kit::Button(GameObject& parent, const std::string& name, ButtonRole role,
                        const std::string& text, std::function<void()> onClick, TextRole textRole) {
    GameObject& object = ButtonFace(parent, name, role, std::move(onClick));
    engine::Text& label =
        Label(object, name + "Text", textRole, text, engine::TextAnchor::MiddleCenter);
    return Parts(object, label);
}

ButtonParts Kit::PriceButton(GameObject& parent, const std::string& name, ButtonRole role,
                             IconKind icon, std::function<void()> onClick) {
    GameObject& object = ButtonFace(parent, name, role, std::move(onClick));
    // Made before the label so that it comes first in the row. With the default style it is 64 x
    // 0.75 = 48 units square.
    Icon(object, name + "Icon", icon, look.iconSize * 0.75f);
    engine::Text& label =
        Label(object, name + "Text", TextRole::Price, "", engine::TextAnchor::MiddleCenter);
    return Parts(object, label);
}

GameObject& Kit::ButtonFace(GameObject& parent, const std::string& name, ButtonRole role,
                            std::function<void()> onClick) {
    GameObject& object = Box(parent, name);
    auto& face = object.AddComponent<engine::Image>();
    face.color = look.Button(role);
    face.cornerRadius = look.corner;
    auto& group = Group(object, LayoutAxis::Horizontal, look.tightGap,
                        {look.padding, look.padding, 0, 0}, engine::TextAnchor::MiddleCenter);
    // An icon keeps its square; the label is centred on the button's height.
    group.childFillWidth = false;
    group.childFillHeight = false;
    group.childAlignment = engine::TextAnchor::MiddleCenter;
    // In the default style the width follows the content but not below 124, and the height asks
    // for 136 and may be squeezed to 124.
    Size(object, {look.touchTarget, look.touchTarget}, {-1, look.buttonHeight});
    auto& trigger = object.AddComponent<engine::EventTrigger>();
    // Without a callback the trigger still exists but has no handler, so OnClick can add one
    // later.
    if (onClick)
        trigger.Add(engine::EventTriggerType::PointerClick,
                    [self = engine::Ref<GameObject>(&object),
                     click = std::move(onClick)](const engine::PointerEventData&) {
                        // The handler may outlive the button, so the object is looked up at each
                        // click, and a missing one ends the click before SwallowsClick needs it.
                        const GameObject* button = self.get();
                        if (!button || engine::ScrollView::SwallowsClick(*button)) return;
                        click();
                    });
    return object;
}

// Takes only objects made by ButtonFace, which puts on the image, trigger and layout element
// dereferenced here. The references last no longer than the button does.
ButtonParts Kit::Parts(GameObject& object, engine::Text& label) {
    return {object,
            RectOf(object),
            *object.GetComponent<engine::Image>(),
            label,
            *object.GetComponent<engine::EventTrigger>(),
            *object.GetComponent<engine::LayoutElement>()};
}

void Kit::OnClick(const ButtonParts& button, std::function<void()> onClick) {
    // Joins the handlers already there: a button built with its own callback keeps it.
    button.trigger.Add(engine::EventTriggerType::PointerClick,
                       [self = engine::Ref<GameObject>(&button.object),
                        click = std::move(onClick)](const engine::PointerEventData&) {
                           const GameObject* object = self.get();
                           if (!object || engine::ScrollView::SwallowsClick(*object)) return;
                           if (click) click();
                       });
}

void Kit::ShowAffordable(const ButtonParts& button, engine::Color color, Currency* currency,
                         std::function<engine::BigInteger()> priceOf) {
    auto& chooser = button.object.AddComponent<ChoseColor>();
    chooser.graphic = &button.face;
    // The order matters: AffordableColor asks for colour 0 when the amount covers the price and
    // for colour 1 when it does not.
    chooser.colors = {color, look.unaffordable};
    auto& affordable = button.object.AddComponent<AffordableColor>();
    affordable.currency = currency;
    affordable.chooser = &chooser;
    // Called again at every look, so whatever it captures must stay valid for as long as the
    // component does.
    affordable.priceOf = std::move(priceOf);
}

GameObject& Kit::ListRow(GameObject& parent, const std::string& name) {
    GameObject& row =
        Panel(parent, name, PanelRole::Row, LayoutAxis::Vertical, look.tightGap, look.Padding());
    auto& rect = *row.GetComponent<engine::RectTransform>();
    rect.sizeDelta = {1000, 0};
    auto& group = *row.GetComponent<engine::LayoutGroup>();
    group.fitContentHeight = true;
    // Replaces the top alignment Panel chose, so the lines stay in the middle when the list gives
    // the row more height than they need.
    group.childAlignment = engine::TextAnchor::MiddleCenter;
    // In a list the rows share the room the list has, or the list scrolls.
    Grow(row, -1, 1);
    return row;
}

GameObject& Kit::Card(GameObject& parent, const std::string& name) {
    GameObject& panel =
        Panel(parent, name, PanelRole::Row, LayoutAxis::Vertical, look.gap, look.Padding());
    auto& rect = *panel.GetComponent<engine::RectTransform>();
    // Both anchors are one point, so sizeDelta is the card's own size. With the pivot on the
    // bottom edge, more content makes the card grow upward.
    rect.SetAnchors({0.5f, 0}, {0.5f, 0});
    rect.pivot = {0.5f, 0};
    rect.anchoredPosition = {0, 80};
    rect.sizeDelta = {1000, 0};
    panel.GetComponent<engine::LayoutGroup>()->fitContentHeight = true;
    return panel;
}

GameObject& Kit::Icon(GameObject& parent, const std::string& name, IconKind kind, float size) {
    GameObject& object = Box(parent, name);
    // Minimum equals preferred and the flexible share is 0, so the icon asks for exactly its
    // square and no spare room.
    Size(object, {size, size}, {size, size}, {0, 0});
    if (kind == IconKind::Coin) {
        auto& rim = object.AddComponent<engine::Image>();
        rim.color = look.coinRim;
        rim.cornerRadius = size / 2;
        rim.raycastTarget = false;
        GameObject& face = Box(object, name + "Face");
        // The rim is what the inset leaves uncovered: a 64-unit coin shows 7.68 on each side of a
        // face 48.64 across.
        const float inset = size * 0.12f;
        Stretch(face, {inset, inset, inset, inset});
        auto& disc = face.AddComponent<engine::Image>();
        disc.color = look.gold;
        disc.cornerRadius = size;
        disc.raycastTarget = false;
    } else {
        auto& glyph = object.AddComponent<engine::Text>();
        glyph.SetText("\u25C6");
        // A line of text is about 1.2 em high: the glyph's em keeps inside the square.
        glyph.fontSize = static_cast<int>(size * 0.8f);
        // With the minimum at the font size there is nothing smaller to shrink to. A 48-unit icon
        // gives 38.4, cut to 38.
        glyph.minFontSize = glyph.fontSize;
        glyph.bold = true;
        glyph.color = look.gem;
        glyph.alignment = engine::TextAnchor::MiddleCenter;
        glyph.raycastTarget = false;
    }
    return object;
}

engine::Text& Kit::Counter(GameObject& parent, const std::string& name, IconKind icon,
                           TextRole role, GameObject** plate) {
    GameObject& object = Panel(parent, name, PanelRole::Plate, LayoutAxis::Horizontal,
                               look.tightGap, {look.padding, look.padding, 0, 0});
    object.GetComponent<engine::Image>()->raycastTarget = false;
    object.GetComponent<engine::LayoutGroup>()->childFillHeight = false;
    Size(object, {-1, look.counterHeight}, {-1, look.counterHeight});
    Icon(object, name + "Icon", icon, look.iconSize);
    engine::Text& amount =
        Label(object, name + "Amount", role, "", engine::TextAnchor::MiddleRight);
    // The amount takes the width the icon leaves, so its right alignment lines the digits up at
    // the plate's padding.
    Grow(amount.gameObject(), 1, -1);
    // Only the label is returned, so a caller that needs the whole plate, say to hide it, passes a
    // pointer here.
    if (plate) *plate = &object;
    return amount;
}

ScrollParts Kit::Scroll(GameObject& parent, const std::string& name, float spacing) {
    GameObject& view = Box(parent, name);
    Grow(view, 1, 1);
    // A clear face: a press between two rows still belongs to the list, not to the world.
    auto& face = view.AddComponent<engine::Image>();
    face.color = engine::Color{0, 0, 0, 0};
    view.AddComponent<engine::RectMask>();
    GameObject& list = Box(view, name + "List");
    auto& rect = *list.GetComponent<engine::RectTransform>();
    // Over the whole window, hung from its top: at least as high as the window, so rows
    // with a share of the height fill it, and higher when they need more.
    rect.SetAnchors({0, 0}, {1, 1});
    // The pivot on the top edge keeps the first row in place while the list's height grows
    // downward.
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {0, 0};
    auto& group = Group(list, LayoutAxis::Vertical, spacing, {}, engine::TextAnchor::UpperCenter);
    group.fitContentHeight = true;
    auto& scroll = view.AddComponent<engine::ScrollView>();
    scroll.content = &rect;
    return {view, scroll, list};
}

engine::LayoutElement& Kit::Size(GameObject& object, Vector2 min, Vector2 preferred,
                                 Vector2 flexible) {
    auto* element = object.GetComponent<engine::LayoutElement>();
    if (!element) element = &object.AddComponent<engine::LayoutElement>();
    // Overwrites all three values, so a share set earlier by Grow is lost: with `flexible` left
    // out it goes back to -1. Call Size first, then Grow.
    element->minSize = min;
    element->preferredSize = preferred;
    element->flexibleSize = flexible;
    return *element;
}

engine::LayoutElement& Kit::Grow(GameObject& object, float widthShare, float heightShare) {
    auto* element = object.GetComponent<engine::LayoutElement>();
    if (!element) element = &object.AddComponent<engine::LayoutElement>();
    // Changes the shares alone and keeps the minimum and preferred sizes an earlier Size gave.
    element->flexibleSize = {widthShare, heightShare};
    return *element;
}

engine::RectTransform& Kit::Stretch(GameObject& object, engine::LayoutPadding inset) {
    auto* found = object.GetComponent<engine::RectTransform>();
    auto& rect = found ? *found : object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.pivot = {0.5f, 0.5f};
    // With the anchors on the parent's corners, sizeDelta is the difference from the parent's
    // size. Insets of 10 left and 30 right in a parent 200 wide give -40, so 160 wide, and a shift
    // of -10, so the object spans 10 to 170.
    rect.sizeDelta = {-(inset.left + inset.right), -(inset.top + inset.bottom)};
    rect.anchoredPosition = {(inset.left - inset.right) / 2, (inset.bottom - inset.top) / 2};
    return rect;
}

engine::RectTransform& Kit::Pin(GameObject& object, Vector2 anchor, Vector2 pivot, Vector2 size) {
    auto* found = object.GetComponent<engine::RectTransform>();
    auto& rect = found ? *found : object.AddComponent<engine::RectTransform>();
    // One point for both anchors makes sizeDelta the full size, whatever the parent measures.
    rect.SetAnchors(anchor, anchor);
    rect.pivot = pivot;
    rect.sizeDelta = size;
    // Puts the pivot exactly on the anchor point and drops any earlier offset, so a caller that
    // wants a margin sets it after Pin.
    rect.anchoredPosition = {};
    return rect;
}

}  // namespace game::ui
