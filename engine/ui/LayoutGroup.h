#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Instantiate.h"
#include "engine/ui/Text.h"

namespace engine {

enum class LayoutAxis { Horizontal, Vertical };

// Space kept free inside a group's rectangle, canvas units.
struct LayoutPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr bool operator==(const LayoutPadding&) const = default;
};

// Places the active children of its object in a row (Horizontal: left to right) or a column
// (Vertical: top to bottom), `spacing` apart inside its rectangle less `padding`, and sizes
// them, as Godot's box containers do. Along the axis each child gets its minimum size always,
// its preferred size when there is room (between the two in proportion), and the room beyond
// that goes to the flexible children by their share; with `childExpand` on that axis every
// child counts as flexible (a share of at least 1). Across the axis a child gets the group's
// whole inner length with `childFill` on that axis (or when it is flexible across), else its
// preferred length (never under its minimum).
//
// A child takes the whole length it is given along the axis with `childFill` on that axis;
// otherwise it keeps its preferred length within it. What is left over (or, when minimums do
// not fit, what is missing) is placed by `childAlignment`, as is a child smaller than its
// place. The group writes its children's anchors, anchored positions and sizes; a child with
// a LayoutElement marked ignoreLayout keeps its own. Children are laid out only when their
// inputs change (the canvas checks before it draws and before the pointer hits).
//
// A group inside a group is sized as a child: its minimum and preferred sizes are its
// children's (plus padding and spacing), unless a LayoutElement on it says otherwise. A group
// that no group places keeps its own rectangle, or with `fitContent` on an axis takes its
// preferred length there (a sheet that grows with its rows), never less than the stretch of
// its anchors on that axis (a list hung over its whole window fills it until it needs more).
class LayoutGroup : public Component, public Copyable {
public:
    LayoutAxis axis = LayoutAxis::Vertical;
    float spacing = 0;
    LayoutPadding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childFillWidth = true;
    bool childFillHeight = true;
    bool childExpandWidth = false;
    bool childExpandHeight = false;
    bool fitContentWidth = false;
    bool fitContentHeight = false;

    Component& CopyTo(GameObject& target) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
