#pragma once

#include <functional>
#include <string>

#include "engine/bignum/BigInteger.h"
#include "engine/input/EventTrigger.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/ui/kit/UiStyle.h"

namespace engine {
class Scene;
}

namespace game {
class Currency;
}

namespace game::ui {

// A button as the kit makes it: a rounded face that takes the click, laid out as a centred
// row holding an optional icon and its label.
struct ButtonParts {
    engine::GameObject& object;
    engine::RectTransform& rect;
    engine::Image& face;
    engine::Text& label;
    engine::EventTrigger& trigger;
    engine::LayoutElement& element;
};

// A list that scrolls inside a masked window: rows go under `list`.
struct ScrollParts {
    engine::GameObject& view;
    engine::ScrollView& scroll;
    engine::GameObject& list;
};

// The one interface builder. A sheet or a row says what it holds and how far apart, in roles
// ("a column of rows, 18 apart"; "a buy button with a coin"), and the canvas's layout places
// it; sizes and colours come from the Style. Every object gets a RectTransform; objects made
// under a group are placed by it, others keep the anchors the caller gives them (Stretch,
// Pin) and are the roots layouts start from.
class Kit {
public:
    explicit Kit(engine::Scene& scene, const Style& style = Look()) : scene(scene), look(style) {}

    const Style& style() const { return look; }
    engine::Scene& sceneOf() const { return scene; }

    // An empty object with a rectangle.
    engine::GameObject& Box(engine::GameObject& parent, const std::string& name);
    // Children top to bottom / left to right, `spacing` apart inside `padding`.
    engine::GameObject& Column(engine::GameObject& parent, const std::string& name, float spacing,
                               engine::LayoutPadding padding = {});
    engine::GameObject& Row(engine::GameObject& parent, const std::string& name, float spacing,
                            engine::LayoutPadding padding = {});
    // A rounded panel of a role that lays its children out along `axis`.
    engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, PanelRole role,
                              engine::LayoutAxis axis, float spacing,
                              engine::LayoutPadding padding);
    // Room that takes a share of what is left along its group's axis.
    engine::GameObject& Space(engine::GameObject& parent, const std::string& name, float share = 1);

    // A label that lets taps through; it shrinks to its role's least size before it spills.
    engine::Text& Label(engine::GameObject& parent, const std::string& name, TextRole role,
                        const std::string& text = {},
                        engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft);
    // The same, breaking its lines to the width it gets.
    engine::Text& Paragraph(engine::GameObject& parent, const std::string& name, TextRole role,
                            const std::string& text = {},
                            engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft);

    // A button of a role with a word on it; a click runs `onClick` unless it ends a drag of
    // the list it is in. At least a touch target on each side, the role's height if there is
    // room.
    ButtonParts Button(engine::GameObject& parent, const std::string& name, ButtonRole role,
                       const std::string& text, std::function<void()> onClick,
                       TextRole textRole = TextRole::Button);
    // A price button: the currency's icon and a price label (empty until the panel fills it).
    ButtonParts PriceButton(engine::GameObject& parent, const std::string& name, ButtonRole role,
                            IconKind icon, std::function<void()> onClick);

    // Adds a click to a button, refused as the kit's own are when it ends a drag.
    static void OnClick(const ButtonParts& button, std::function<void()> onClick);
    // Colours a price button by whether `currency` can pay `priceOf()` now: its own colour,
    // or the style's slate for a price out of reach (a ChoseColor on its face, driven by an
    // AffordableColor that the caller refreshes when the price changes).
    void ShowAffordable(const ButtonParts& button, engine::Color color, Currency* currency,
                        std::function<engine::BigInteger()> priceOf);

    // A row of a list on a lighter panel, its lines top to bottom; on its own (no group
    // places it) it is 1000 units wide and as high as what it holds.
    engine::GameObject& ListRow(engine::GameObject& parent, const std::string& name);

    // A panel on its own: hung from its parent's bottom centre, 80 units up, 1000 wide and
    // as high as what it holds (in a group, placed as any child).
    engine::GameObject& Card(engine::GameObject& parent, const std::string& name);

    // A coin (a gold disc in a darker rim) or a gem (the diamond glyph), `size` units square.
    engine::GameObject& Icon(engine::GameObject& parent, const std::string& name, IconKind kind,
                             float size);
    // A counter plate: an icon and an amount, right-aligned so digits line up.
    engine::Text& Counter(engine::GameObject& parent, const std::string& name, IconKind icon,
                          TextRole role, engine::GameObject** plate = nullptr);

    // A vertical list that scrolls in a masked window taking the room left in its column.
    ScrollParts Scroll(engine::GameObject& parent, const std::string& name, float spacing);

    // What an object asks of the group it is in; -1 leaves a value to its content.
    static engine::LayoutElement& Size(engine::GameObject& object, engine::Vector2 min,
                                       engine::Vector2 preferred,
                                       engine::Vector2 flexible = {-1, -1});
    static engine::LayoutElement& Grow(engine::GameObject& object, float widthShare,
                                       float heightShare);
    // For objects no group places: cover the parent less `inset`, or hang from a point of it.
    static engine::RectTransform& Stretch(engine::GameObject& object,
                                          engine::LayoutPadding inset = {});
    static engine::RectTransform& Pin(engine::GameObject& object, engine::Vector2 anchor,
                                      engine::Vector2 pivot, engine::Vector2 size);

private:
    engine::RectTransform& RectOf(engine::GameObject& object);
    engine::GameObject& ButtonFace(engine::GameObject& parent, const std::string& name,
                                   ButtonRole role, std::function<void()> onClick);
    ButtonParts Parts(engine::GameObject& object, engine::Text& label);

    engine::Scene& scene;
    const Style& look;
};

}  // namespace game::ui
