/*
 * Safe areas are fitted and the children of layout groups are sized and placed by writing to their
 * RectTransforms, and what the result depended on is recorded so that an unchanged canvas can skip
 * the work. Update decides between the two: it compares the application's change counter and the
 * records with the present state, and runs Pass when something differs. Pass walks the tree from
 * the top, and each outermost group gathers the groups nested in it into one run of records. That
 * run is measured from the leaves up and shared out from the root down, widths before heights, and
 * then applied.
 */
#include "engine/ui/CanvasLayout.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceNodes.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"

namespace engine {

namespace {

// Moves whenever a group, an element or a safe area is enabled or disabled anywhere in the
// application: an object made, activated, deactivated or destroyed.
struct LayoutGeneration {
    std::uint64_t value = 1;
};

// Where leftover room goes along x (0: all of it to the right) and along y from the top.
float FromLeft(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return 1;
        // The left column lands here. The factor multiplies the leftover room: with 40 units left,
        // 0.5 moves a child 20 to the right.
        default:
            return 0;
    }
}

// Counted downwards, so 1 puts the leftover above the child; Apply turns the result into the
// upward y of the rectangles.
float FromTop(TextAnchor a) {
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 0.5f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return 1;
        default:
            return 0;
    }
}

}  // namespace

// One counter serves the whole application, so a change under one canvas makes the others run a
// pass at their next Update too.
void CanvasLayout::MarkChanged(Application& app) {
    ++app.Statics<LayoutGeneration>().value;
}

void CanvasLayout::Update() {
    const std::uint64_t generation = canvas.application().Statics<LayoutGeneration>().value;
    // The order matters: the records hold plain pointers to safe areas, elements and groups. When
    // one of those is disabled or destroyed the counter moves, and the pass starts without Changed
    // following the old pointers.
    if (!dirty && generation == seenGeneration && !Changed()) return;
    // Both are settled before the pass, so a change marked while it runs is still seen by the next
    // Update.
    dirty = false;
    seenGeneration = generation;
    Pass();
}

// The stamps are copies of what the layout reads from a component. A new field that affects layout
// has to join its stamp, or changing it will not start a pass.
CanvasLayout::ElementStamp CanvasLayout::StampOf(const LayoutElement& e) {
    return {e.minSize, e.preferredSize, e.flexibleSize, e.ignoreLayout, e.enabled()};
}

// The revision stands in for the text itself, so no string is copied or compared.
CanvasLayout::TextStamp CanvasLayout::StampOf(const Text& t) {
    return {t.contentRevision(), t.fontSize, t.minFontSize, t.bold, t.wrap, t.bestFit, t.enabled()};
}

// Measure and Distribute read this copy, not the group. The values are matched to the stamp's
// fields by position, so their order must follow its declaration.
CanvasLayout::GroupStamp CanvasLayout::StampOf(const LayoutGroup& g) {
    return {g.axis,
            g.spacing,
            g.padding,
            g.childAlignment,
            g.childFillWidth,
            g.childFillHeight,
            g.childExpandWidth,
            g.childExpandHeight,
            g.fitContentWidth,
            g.fitContentHeight,
            g.enabled()};
}

CanvasLayout::Placement CanvasLayout::PlacementOf(const RectTransform& r) {
    return {r.anchorMin, r.anchorMax, r.anchoredPosition, r.sizeDelta, r.pivot};
}

bool CanvasLayout::Changed() const {
    if (Screen::width() != screenWidth || Screen::height() != screenHeight ||
        !(Screen::safeAreaInsets() == insets) || canvas.ScaleFactor() != scale)
        return true;
    // The placement is compared as well as the flags, so a fitted rectangle that something else
    // moved is fitted again.
    for (const Fitted& f : fitted) {
        const SafeArea& s = *f.safeArea;
        const bool keep[4] = {s.keepLeft, s.keepRight, s.keepTop, s.keepBottom};
        if (!std::equal(keep, keep + 4, f.keep)) return true;
        if (!(PlacementOf(*f.rect) == f.placement)) return true;
    }
    // In the order of the pass: a group comes before its children, so a child is looked at
    // only once its group still holds it (a destroyed child has left its group's list).
    for (const Node& n : records)
        if (NodeChanged(n)) return true;
    return false;
}

bool CanvasLayout::NodeChanged(const Node& n) const {
    if (n.object->activeSelf() != n.active) return true;
    // AddNode stores nothing more for an inactive object, so there is nothing else to compare.
    if (!n.active) return false;
    // Checked before the element, text and group pointers are followed, as a changed set of
    // components may have left them behind.
    if (n.object->componentsStamp() != n.componentsStamp) return true;
    if (n.element && !(StampOf(*n.element) == n.elementStamp)) return true;
    if (n.text && !(StampOf(*n.text) == n.textStamp)) return true;
    if (n.group) {
        if (!(StampOf(*n.group) == n.groupStamp)) return true;
        const auto& children = n.object->transform().children();
        if (children.size() != n.childCount) return true;
        // Compares addresses by position without reading the recorded child, so a removed, added
        // or reordered child is found before its own record is looked at.
        for (std::size_t k = 0; k < children.size(); ++k)
            if (&children[k]->gameObject() != records[n.firstChild + k].object) return true;
    }
    // A child the group does not place, such as one with ignoreLayout, may move freely without
    // causing a pass.
    if (n.rect && (n.placed || n.root)) {
        Placement now = PlacementOf(*n.rect);
        // A root's own position moves its children with it and lays none of them out anew:
        // a sheet sliding in, a list scrolling.
        if (n.root) now.anchoredPosition = n.placement.anchoredPosition;
        if (!(now == n.placement)) return true;
    }
    // Catches a resized ancestor: the root's own fields can be unchanged while its stretched
    // anchors give it another size.
    if (n.root && RectTransform::FrameOf(*n.object).rect.size() != n.room) return true;
    return false;
}

void CanvasLayout::Pass() {
    ++passCount;
    records.clear();
    fitted.clear();
    // Kept for Changed, which compares these with the screen before it looks at any record.
    screenWidth = Screen::width();
    screenHeight = Screen::height();
    insets = Screen::safeAreaInsets();
    scale = canvas.ScaleFactor();

    InterfaceNodes& nodes = InterfaceNodes::Of(canvas.application());
    GameObject& top = canvas.gameObject();
    const RectFrame root = canvas.RootFrame();
    const InterfaceNode& node = nodes.Find(top);
    const bool places = node.group && node.group->enabled();
    // The canvas object has no parent group, so its own group starts a tree against the whole root
    // frame.
    if (places) LayOutTree(top, root, nodes);
    for (const Transform* child : top.transform().children())
        Walk(child->gameObject(), root, places, nodes);
}

// Works from the top down, since each rectangle must be final before anything below is resolved
// against it. `parentPlaces` tells whether the parent has an enabled group.
void CanvasLayout::Walk(GameObject& object, const RectFrame& parent, bool parentPlaces,
                        InterfaceNodes& nodes) {
    if (!object.activeSelf()) return;
    const InterfaceNode& node = nodes.Find(object);
    if (node.canvas) return;
    if (node.safeArea && node.safeArea->enabled() && node.rect)
        FitSafeArea(*node.safeArea, *node.rect, parent);
    const bool ignored = node.element && node.element->enabled() && node.element->ignoreLayout;
    const bool placed = parentPlaces && node.rect && !ignored;
    const bool places = node.group && node.group->enabled();
    // A placed group was already laid out as part of its parent's tree; starting another here
    // would record it twice and override the size it was given.
    if (places && !placed) LayOutTree(object, parent, nodes);
    // Resolved only now, because the safe area and the group's content fit above may both have
    // rewritten the rectangle.
    const RectFrame frame = node.rect ? node.rect->Resolve(parent) : parent;
    for (const Transform* child : object.transform().children())
        Walk(child->gameObject(), frame, places, nodes);
}

void CanvasLayout::FitSafeArea(SafeArea& safe, RectTransform& rect, const RectFrame& parent) {
    // A parent scaled to nothing cannot be divided by, so the rectangle is left as it was.
    if (parent.scale.x == 0 || parent.scale.y == 0) return;
    const Rect area = Screen::safeArea();
    const auto local = [&](Vector2 screen) {
        return Vector2{(screen.x - parent.origin.x) / parent.scale.x,
                       (screen.y - parent.origin.y) / parent.scale.y};
    };
    const Vector2 a = local(area.min()), b = local(area.max());
    // A negative parent scale swaps the corners, so they are sorted again.
    const Vector2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    const Vector2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    const Rect p = parent.rect;
    const float x0 = safe.keepLeft ? std::max(lo.x, p.xMin()) : p.xMin();
    // A side that is not kept runs to the parent's edge. The far side never passes the near one,
    // so an area outside the parent gives width 0, not a negative one.
    const float x1 = std::max(x0, safe.keepRight ? std::min(hi.x, p.xMax()) : p.xMax());
    const float y0 = safe.keepBottom ? std::max(lo.y, p.yMin()) : p.yMin();
    const float y1 = std::max(y0, safe.keepTop ? std::min(hi.y, p.yMax()) : p.yMax());
    const Vector2 size{x1 - x0, y1 - y0};
    // With both anchors in the lower left corner, sizeDelta is the size itself and
    // anchoredPosition the pivot's distance from that corner. In a parent 640 high with 20 kept
    // free at the top, the height is 620, and a pivot of 0.5 gives a y of 310.
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.sizeDelta = size;
    rect.anchoredPosition = {x0 - p.xMin() + rect.pivot.x * size.x,
                             y0 - p.yMin() + rect.pivot.y * size.y};
    Fitted f;
    f.object = &safe.gameObject();
    f.safeArea = &safe;
    f.rect = &rect;
    f.placement = {rect.anchorMin, rect.anchorMax, rect.anchoredPosition, rect.sizeDelta,
                   rect.pivot};
    f.keep[0] = safe.keepLeft;
    f.keep[1] = safe.keepRight;
    f.keep[2] = safe.keepTop;
    f.keep[3] = safe.keepBottom;
    fitted.push_back(f);
}

// Records a child even if it is inactive or ignored, because child k of a group must be found at
// firstChild + k. Such a record is not marked as placed, and the measuring and sharing skip it.
void CanvasLayout::AddNode(GameObject& object, bool root, bool parentPlaces,
                           InterfaceNodes& nodes) {
    Node n;
    n.object = &object;
    n.active = object.activeSelf();
    n.root = root;
    if (n.active) {
        const InterfaceNode& in = nodes.Find(object);
        n.componentsStamp = object.componentsStamp();
        n.rect = in.rect;
        // Kept for unplaced objects too: turning ignoreLayout off has to be noticed.
        if (in.element) {
            n.element = in.element;
            n.elementStamp = StampOf(*in.element);
        }
        const bool ignored = n.element && n.element->enabled() && n.element->ignoreLayout;
        n.placed = !root && parentPlaces && n.rect && !ignored && !in.canvas;
        if ((n.placed || root) && in.text) {
            n.text = in.text;
            n.textStamp = StampOf(*in.text);
        }
        // Without a recorded group the gathering loop goes no deeper, so an ignored group is left
        // for Walk to lay out as a root of its own.
        if ((n.placed || root) && in.group && in.group->enabled()) {
            n.group = in.group;
            n.groupStamp = StampOf(*in.group);
        }
    }
    records.push_back(n);
}

void CanvasLayout::LayOutTree(GameObject& rootObject, const RectFrame& parent,
                              InterfaceNodes& nodes) {
    // The trees of a pass share one vector; this one owns the records from `start` up to `end`.
    const std::size_t start = records.size();
    AddNode(rootObject, true, false, nodes);
    // Breadth first: a group's children lie together, after it.
    for (std::size_t k = start; k < records.size(); ++k) {
        if (!records[k].group) continue;
        const auto& children = records[k].object->transform().children();
        // Taken before the children are added, while the size is still the index of the first.
        // Adding may move the vector's storage, so this loop goes by index and holds no reference
        // to a record.
        records[k].firstChild = records.size();
        records[k].childCount = children.size();
        for (const Transform* child : children) AddNode(child->gameObject(), false, true, nodes);
    }
    const std::size_t end = records.size();

    const bool isCanvas = &rootObject == &canvas.gameObject();
    // The canvas is as large as the screen, so its own rectangle is neither resolved nor resized.
    RectTransform* rootRect = isCanvas ? nullptr : records[start].rect;
    const auto resolve = [&] { return rootRect ? rootRect->Resolve(parent) : parent; };
    const Rect room = resolve().rect;
    GlyphAtlas& atlas = Overlay::Of(canvas.application()).atlas();

    // Widths first, then heights: a wrapped text's height depends on the width it got.
    for (int axis = 0; axis < 2; ++axis) {
        // Backwards, because children lie after their group and a group sums up what its children
        // measured.
        for (std::size_t k = end; k-- > start;) Measure(records[k], axis, atlas, scale);
        Node& r = records[start];
        const bool fit = axis == 0 ? r.groupStamp.fitWidth : r.groupStamp.fitHeight;
        r.size[axis] = axis == 0 ? room.width : room.height;
        if (fit && rootRect) {
            // Never shorter than the stretch of its anchors: a list hung over its whole
            // window is as high as the window until its rows need more.
            const float span =
                axis == 0 ? (rootRect->anchorMax.x - rootRect->anchorMin.x) * parent.rect.width
                          : (rootRect->anchorMax.y - rootRect->anchorMin.y) * parent.rect.height;
            // With anchors from 0 to 1 in a parent 640 high, rows needing 900 give a size of 900
            // and a sizeDelta of 260; rows needing 400 give 640 and 0.
            r.size[axis] = std::max(r.preferred[axis], span);
            (axis == 0 ? rootRect->sizeDelta.x : rootRect->sizeDelta.y) = r.size[axis] - span;
        }
        // Forwards, so that a nested group has its own size before it shares it out.
        for (std::size_t k = start; k < end; ++k)
            if (records[k].group) Distribute(k, axis);
    }
    // Waits for both axes, since each child's corner needs its height as well as its place.
    for (std::size_t k = start; k < end; ++k)
        if (records[k].group) Apply(k);

    Node& r = records[start];
    // Read after the fit has written sizeDelta, or the next check would take the layout's own
    // change for somebody else's.
    if (r.rect) r.placement = PlacementOf(*r.rect);
    // As the check will find it: through the same arithmetic.
    r.room = isCanvas ? parent.rect.size() : RectTransform::FrameOf(rootObject).rect.size();
}

void CanvasLayout::Measure(Node& n, int axis, GlyphAtlas& atlas, float canvasScale) {
    if (!n.placed && !n.root) return;
    float least = 0, natural = 0, share = 0;
    if (n.group) {
        const GroupStamp& g = n.groupStamp;
        // True for a row measured in width or a column measured in height. Along the group the
        // children add up; across it the largest one counts.
        const bool along = (g.axis == LayoutAxis::Horizontal) == (axis == 0);
        int count = 0;
        for (std::size_t k = n.firstChild; k < n.firstChild + n.childCount; ++k) {
            const Node& c = records[k];
            if (!c.placed) continue;
            ++count;
            if (along) {
                least += c.min[axis];
                natural += c.preferred[axis];
            } else {
                least = std::max(least, c.min[axis]);
                natural = std::max(natural, c.preferred[axis]);
            }
        }
        // Children preferring 100, 80 and 60 in a row with spacing 10 and padding 5 on both sides
        // come to 240 + 20 + 10 = 270. A group with no placed children measures just its padding.
        if (along && count > 1) {
            least += g.spacing * static_cast<float>(count - 1);
            natural += g.spacing * static_cast<float>(count - 1);
        }
        const float pad =
            axis == 0 ? g.padding.left + g.padding.right : g.padding.top + g.padding.bottom;
        least += pad;
        natural += pad;
    } else if (n.text && n.text->enabled()) {
        Text& t = *n.text;
        if (axis == 0) {
            least = t.MinWidth(atlas, canvasScale);
            natural = t.PreferredWidth(atlas, canvasScale);
        } else {
            // The width was handed out in the round for axis 0, which has to be complete by now.
            least = t.MinHeight(atlas, canvasScale, n.size[0]);
            natural = t.PreferredHeight(atlas, canvasScale, n.size[0]);
        }
    }
    if (n.element && n.element->enabled()) {
        const LayoutElement& e = *n.element;
        const float minSet = axis == 0 ? e.minSize.x : e.minSize.y;
        const float preferredSet = axis == 0 ? e.preferredSize.x : e.preferredSize.y;
        const float flexibleSet = axis == 0 ? e.flexibleSize.x : e.flexibleSize.y;
        // A negative value means "not set"; anything else replaces what the content measured,
        // including a group's sum.
        if (minSet >= 0) least = minSet;
        if (preferredSet >= 0) natural = preferredSet;
        if (flexibleSet >= 0) share = flexibleSet;
    }
    n.min[axis] = least;
    n.preferred[axis] = std::max(natural, least);
    // Flexible shares come from the object's own element; a group does not pass its children's
    // shares upwards.
    n.flexible[axis] = share;
}

void CanvasLayout::Distribute(std::size_t index, int axis) {
    const Node& g = records[index];
    const GroupStamp& s = g.groupStamp;
    const bool along = (s.axis == LayoutAxis::Horizontal) == (axis == 0);
    const float start = axis == 0 ? s.padding.left : s.padding.top;
    const float endPad = axis == 0 ? s.padding.right : s.padding.bottom;
    const float inner = g.size[axis] - start - endPad;
    const bool fill = axis == 0 ? s.fillWidth : s.fillHeight;
    const bool expand = axis == 0 ? s.expandWidth : s.expandHeight;
    const float align = axis == 0 ? FromLeft(s.childAlignment) : FromTop(s.childAlignment);
    const std::size_t first = g.firstChild, last = g.firstChild + g.childCount;
    // Expanding gives each child at least one share, so children that ask for nothing divide the
    // extra room equally.
    const auto shareOf = [&](const Node& c) {
        return expand ? std::max(c.flexible[axis], 1.0f) : c.flexible[axis];
    };

    if (!along) {
        for (std::size_t k = first; k < last; ++k) {
            Node& c = records[k];
            if (!c.placed) continue;
            // With 200 inside, a child preferring 80 stays at 80, and centred it starts 60 in;
            // filled or flexible it takes all 200. A minimum above the inner size wins, and the
            // child then sticks out.
            const float length = fill || shareOf(c) > 0
                                     ? std::max(c.min[axis], inner)
                                     : std::max(c.min[axis], std::min(inner, c.preferred[axis]));
            c.size[axis] = length;
            c.position[axis] = start + (inner - length) * align;
        }
        return;
    }

    int count = 0;
    float least = 0, natural = 0, shares = 0;
    for (std::size_t k = first; k < last; ++k) {
        const Node& c = records[k];
        if (!c.placed) continue;
        ++count;
        least += c.min[axis];
        natural += c.preferred[axis];
        shares += shareOf(c);
    }
    // Nothing to place, and the gap count below would be negative.
    if (count == 0) return;
    const float gaps = s.spacing * static_cast<float>(count - 1);
    const float room = inner - gaps;
    // Minimums always; the preferred sizes as far as the room goes; then the flexible shares.
    const bool roomy = room >= natural;
    const float extra = roomy ? room - natural : 0;
    // The fraction of the way from minimum to preferred size. Minimums 50 and 50, preferred 100
    // and 200 and a room of 200 give (200 - 100) / (300 - 100) = 0.5, so the slots are 75 and 125.
    // With less room than the minimums it is 0 and the children overflow.
    const float between =
        roomy ? 1 : (natural > least && room > least ? (room - least) / (natural - least) : 0);
    float used = gaps;
    for (std::size_t k = first; k < last; ++k) {
        Node& c = records[k];
        if (!c.placed) continue;
        float slot = c.min[axis] + between * (c.preferred[axis] - c.min[axis]);
        // An extra 100 over shares 1 and 3 adds 25 and 75.
        if (roomy && shares > 0) slot += extra * shareOf(c) / shares;
        c.size[axis] = slot;
        used += slot;
    }
    // When shares have used up the extra room this is just the padding; otherwise the row moves as
    // a whole by its alignment.
    float cursor = start + (inner - used) * align;
    for (std::size_t k = first; k < last; ++k) {
        Node& c = records[k];
        if (!c.placed) continue;
        const float slot = c.size[axis];
        // Without fill a child grows no further than its preferred size and is aligned within its
        // slot. The cursor still advances by the whole slot, so its neighbours stay where they
        // are.
        const float length = fill ? slot : std::min(slot, c.preferred[axis]);
        c.size[axis] = length;
        c.position[axis] = cursor + (slot - length) * align;
        cursor += slot + s.spacing;
    }
}

void CanvasLayout::Apply(std::size_t index) {
    const Node& g = records[index];
    for (std::size_t k = g.firstChild; k < g.firstChild + g.childCount; ++k) {
        Node& c = records[k];
        if (!c.placed) continue;
        RectTransform& r = *c.rect;
        const Vector2 size{c.size[0], c.size[1]};
        // From the group's lower left corner, as the anchors at (0, 0) measure.
        const Vector2 corner{c.position[0], g.size[1] - c.position[1] - size.y};
        r.anchorMin = r.anchorMax = {0, 0};
        r.sizeDelta = size;
        r.anchoredPosition = {corner.x + r.pivot.x * size.x, corner.y + r.pivot.y * size.y};
        // Remembered as written, so NodeChanged can tell when something else moves the child.
        c.placement = {r.anchorMin, r.anchorMax, r.anchoredPosition, r.sizeDelta, r.pivot};
    }
}

}  // namespace engine
