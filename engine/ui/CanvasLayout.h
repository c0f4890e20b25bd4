#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Screen.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectFrame.h"

namespace engine {

class Application;
class Canvas;
class GameObject;
class GlyphAtlas;
class InterfaceNodes;
class LayoutElement;
class RectTransform;
class SafeArea;

// The layout of one canvas: fits its SafeArea objects to the screen's safe area and resolves
// its layout groups, writing the rectangles of the children they place.
//
// A pass runs only when something it depends on changed since the last one. After a pass the
// canvas keeps, in one flat list, what each group and child was laid out from (activity,
// components, the fields of groups, elements and texts, the group's children in order, the
// rectangles it wrote and the room of each outermost group) and the screen it was for; a
// steady frame only compares that list, which allocates nothing. Groups, elements and safe
// areas being enabled or disabled (which includes objects made, activated or destroyed) mark
// every canvas of the application as changed.
class CanvasLayout {
public:
    explicit CanvasLayout(Canvas& canvas) : canvas(canvas) {}

    void Update();
    void MarkDirty() { dirty = true; }
    std::uint64_t passes() const { return passCount; }

    // Marks the layout of every canvas of the application as changed.
    static void MarkChanged(Application& app);

private:
    struct ElementStamp {
        Vector2 minSize, preferredSize, flexibleSize;
        bool ignoreLayout = false, enabled = false;
        bool operator==(const ElementStamp&) const = default;
    };
    struct TextStamp {
        std::uint64_t revision = 0;
        int fontSize = 0, minFontSize = 0;
        bool bold = false, wrap = false, bestFit = false, enabled = false;
        bool operator==(const TextStamp&) const = default;
    };
    struct GroupStamp {
        LayoutAxis axis = LayoutAxis::Vertical;
        float spacing = 0;
        LayoutPadding padding;
        TextAnchor childAlignment = TextAnchor::UpperLeft;
        bool fillWidth = false, fillHeight = false, expandWidth = false, expandHeight = false;
        bool fitWidth = false, fitHeight = false, enabled = false;
        bool operator==(const GroupStamp&) const = default;
    };
    // The fields of a rectangle that a pass writes.
    struct Placement {
        Vector2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
        bool operator==(const Placement&) const = default;
    };

    struct Node {
        GameObject* object = nullptr;
        RectTransform* rect = nullptr;
        LayoutGroup* group = nullptr;  // enabled: it places its children
        LayoutElement* element = nullptr;
        Text* text = nullptr;
        bool active = false;
        bool root = false;    // the outermost group of a tree: no group places it
        bool placed = false;  // its parent group places it
        std::size_t firstChild = 0, childCount = 0;
        // Measures and results per axis (0: x, 1: y), canvas units; positions from the
        // parent's left and top edges, inside it.
        float min[2] = {0, 0}, preferred[2] = {0, 0}, flexible[2] = {0, 0};
        float size[2] = {0, 0}, position[2] = {0, 0};
        // What it was laid out from.
        std::uint64_t componentsStamp = 0;
        ElementStamp elementStamp;
        TextStamp textStamp;
        GroupStamp groupStamp;
        Placement placement;  // placed children and fitted roots
        Vector2 room;         // roots: the rectangle's size after the pass
    };
    struct Fitted {
        GameObject* object = nullptr;
        SafeArea* safeArea = nullptr;
        RectTransform* rect = nullptr;
        Placement placement;
        bool keep[4] = {false, false, false, false};
    };

    static ElementStamp StampOf(const LayoutElement& element);
    static TextStamp StampOf(const Text& text);
    static GroupStamp StampOf(const LayoutGroup& group);
    static Placement PlacementOf(const RectTransform& rect);

    bool Changed() const;
    bool NodeChanged(const Node& node) const;
    void Pass();
    void Walk(GameObject& object, const RectFrame& parent, bool parentPlaces,
              InterfaceNodes& nodes);
    void FitSafeArea(SafeArea& safe, RectTransform& rect, const RectFrame& parent);
    void LayOutTree(GameObject& root, const RectFrame& parent, InterfaceNodes& nodes);
    void AddNode(GameObject& object, bool root, bool parentPlaces, InterfaceNodes& nodes);
    void Measure(Node& node, int axis, GlyphAtlas& atlas, float canvasScale);
    void Distribute(std::size_t group, int axis);
    void Apply(std::size_t group);

    Canvas& canvas;
    std::vector<Node> records;
    std::vector<Fitted> fitted;
    bool dirty = true;
    std::uint64_t seenGeneration = 0;
    std::uint64_t passCount = 0;
    // The screen of the last pass.
    int screenWidth = 0, screenHeight = 0;
    ScreenInsets insets;
    float scale = 0;
};

}  // namespace engine
