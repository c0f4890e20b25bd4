/*
 * Lays a string out into glyph quads, caches them, and draws them with an optional shadow and
 * outline. Three stages depend on each other: the shaped run changes with content or face, the
 * quads with anything that affects layout, and the drawing happens each time with the current
 * position and colours. The measuring methods use the same run and block arithmetic as the layout,
 * so the sizes a layout asks for agree with what is drawn. Measuring and layout work in whole
 * pixel sizes, and results for callers are divided back into canvas units.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/OverlayWriter.h"

namespace engine {

namespace {

// How far past its room a line or a block may reach and still count as inside: what canvas
// units lose on their way to pixels and back.
constexpr float kTolerance = 0.05f;

// An anchor that is neither centred nor right-aligned is treated as left-aligned by the layout.
bool HorizontallyCentred(TextAnchor a) {
    return a == TextAnchor::UpperCenter || a == TextAnchor::MiddleCenter ||
           a == TextAnchor::LowerCenter;
}
bool RightAligned(TextAnchor a) {
    return a == TextAnchor::UpperRight || a == TextAnchor::MiddleRight ||
           a == TextAnchor::LowerRight;
}
// An anchor that is neither upper nor lower is treated as vertically centred.
bool Upper(TextAnchor a) {
    return a == TextAnchor::UpperLeft || a == TextAnchor::UpperCenter ||
           a == TextAnchor::UpperRight;
}
bool Lower(TextAnchor a) {
    return a == TextAnchor::LowerLeft || a == TextAnchor::LowerCenter ||
           a == TextAnchor::LowerRight;
}

}  // namespace

// Two marks are set because two caches depend on the content. Measuring may refresh the run before
// the next draw, and the separate flag still tells Draw that its quads are old.
void Text::SetText(std::string_view value) {
    if (content == value) return;
    content.assign(value);
    contentChanged = true;
    ++revision;
}

// Rebuilds the run only when the text or the face differs from last time. It also leaves runFace
// set to the matching face, so callers read that pointer only after this call.
const TextRun& Text::Run(GlyphAtlas& atlas) {
    const FontFace& face = atlas.Face(bold ? FontStyle::Bold : FontStyle::Normal);
    if (runRevision != revision || runFace != &face) {
        run.Build(face, content);
        runRevision = revision;
        runFace = &face;
    }
    return run;
}

// A size of 24 at scale 1.3 is 31.2 and becomes 31 pixels. The lower limit of 1 keeps tiny scales
// from asking for size 0.
int Text::LargestPixelSize(float canvasScale) const {
    return std::clamp(static_cast<int>(std::lround(fontSize * canvasScale)), 1,
                      GlyphAtlas::kMaxPixelSize);
}

// A minimum of 10 at scale 1.25 is 12.5 and becomes 13 pixels. The small subtraction keeps a
// product such as 12.0001 at 12 instead of pushing it up to 13.
int Text::SmallestPixelSize(float canvasScale) const {
    const int largest = LargestPixelSize(canvasScale);
    if (!bestFit) return largest;
    // Rounded up, so the size shown is never under the minimum.
    const int smallest = static_cast<int>(std::ceil(minFontSize * canvasScale - 1e-3f));
    // A minimum set above the font size gives way to the largest size, so the range never turns
    // inside out.
    return std::clamp(smallest, 1, largest);
}

// Measures in the face's own units and scales the result to pixels. A negative width means no
// limit, as does wrap being off; the tolerance keeps a line that just fits from breaking through
// float error.
Vector2 Text::BlockPixels(GlyphAtlas& atlas, int pixelSize, float width) {
    const TextRun& glyphs = Run(atlas);
    const FontFace& face = *runFace;
    const float scale = face.Scale(static_cast<float>(pixelSize));
    if (scale <= 0) return {};
    const float maxUnits = wrap && width >= 0 ? (width + kTolerance) / scale : -1;
    const TextRun::Block block = glyphs.Measure(maxUnits);
    const FontMetrics m = face.Metrics(static_cast<float>(pixelSize));
    // The first line takes ascent less descent and each further one a line height: with 20, -5 and
    // 28, three lines take 25 + 56 = 81 pixels.
    return {block.width * scale, (m.ascent - m.descent) + (block.lines - 1) * m.LineHeight()};
}

bool Text::FitsAt(GlyphAtlas& atlas, int pixelSize, Vector2 room) {
    const Vector2 block = BlockPixels(atlas, pixelSize, room.x);
    return block.x <= room.x + kTolerance && block.y <= room.y + kTolerance;
}

// Finds the largest whole pixel size that fits by halving the range, after trying both ends. When
// even the smallest is too big it is returned anyway, and the text overflows.
int Text::FitPixelSize(GlyphAtlas& atlas, float canvasScale, Vector2 room) {
    int low = SmallestPixelSize(canvasScale), high = LargestPixelSize(canvasScale);
    if (FitsAt(atlas, high, room) || low == high) return high;
    if (!FitsAt(atlas, low, room)) return low;
    // low fits, high does not: a smaller text takes no more room than a larger one.
    while (high - low > 1) {
        // From 10 and 20, where 16 is the largest that fits: 15 fits, 17 does not, 16 does, and
        // the search ends with low at 16.
        const int middle = low + (high - low) / 2;
        (FitsAt(atlas, middle, room) ? low : high) = middle;
    }
    return low;
}

// Wrapped text can narrow down to its widest word, while unwrapped text needs its whole width.
// Both are taken at the smallest size allowed, which without best fit is the normal size.
float Text::MinWidth(GlyphAtlas& atlas, float canvasScale) {
    if (canvasScale <= 0) return 0;
    const int pixelSize = SmallestPixelSize(canvasScale);
    if (!wrap) return BlockPixels(atlas, pixelSize, -1).x / canvasScale;
    const TextRun& glyphs = Run(atlas);
    return glyphs.WidestWord() * runFace->Scale(static_cast<float>(pixelSize)) / canvasScale;
}

float Text::PreferredWidth(GlyphAtlas& atlas, float canvasScale) {
    if (canvasScale <= 0) return 0;
    return BlockPixels(atlas, LargestPixelSize(canvasScale), -1).x / canvasScale;
}

// Without best fit the text cannot shrink, so its minimum height equals its preferred one. The
// width is in canvas units, and a negative one measures the text unwrapped.
float Text::MinHeight(GlyphAtlas& atlas, float canvasScale, float width) {
    if (canvasScale <= 0) return 0;
    if (!bestFit) return PreferredHeight(atlas, canvasScale, width);
    return BlockPixels(atlas, SmallestPixelSize(canvasScale), width * canvasScale).y / canvasScale;
}

float Text::PreferredHeight(GlyphAtlas& atlas, float canvasScale, float width) {
    if (canvasScale <= 0) return 0;
    return BlockPixels(atlas, LargestPixelSize(canvasScale), width * canvasScale).y / canvasScale;
}

// Rebuilds the quads in pixels relative to the element's pivot, so moving the element does not
// call for a new layout. It first settles the pixel size, then the block's top edge, then walks
// the lines downwards.
void Text::Layout(GlyphAtlas& atlas, float canvasScale, const Rect& pixelRect) {
    ++builds;
    quads.clear();
    const TextRun& glyphs = Run(atlas);
    const FontFace& face = *runFace;
    const FontStyle style = bold ? FontStyle::Bold : FontStyle::Normal;
    const int pixelSize = bestFit ? FitPixelSize(atlas, canvasScale, pixelRect.size())
                                  : LargestPixelSize(canvasScale);
    const float scale = face.Scale(static_cast<float>(pixelSize));
    const FontMetrics m = face.Metrics(static_cast<float>(pixelSize));
    const float maxUnits = wrap && scale > 0 ? (pixelRect.width + kTolerance) / scale : -1;

    const TextRun::Block block = glyphs.Measure(maxUnits);
    const float lineHeight = m.LineHeight();
    const float blockHeight = (m.ascent - m.descent) + (block.lines - 1) * lineHeight;
    float top = pixelRect.yMax();
    // In a rectangle from 0 to 100, a block 40 high gets its top at 40 when lower, 70 when centred
    // and 100 when upper.
    if (Lower(alignment))
        top = pixelRect.yMin() + blockHeight;
    else if (!Upper(alignment))
        top = pixelRect.center().y + blockHeight / 2;

    const auto& list = glyphs.glyphs();
    int line = 0;
    // Only a line marked as last ends the loop. An empty line adds no quads but still counts in
    // `line`, so the text after it sits one line height lower.
    for (std::size_t at = 0;; ++line) {
        const TextRun::Line l = glyphs.NextLine(at, maxUnits);
        const float width = l.width * scale;
        float pen = pixelRect.xMin();
        if (RightAligned(alignment))
            pen = pixelRect.xMax() - width;
        else if (HorizontallyCentred(alignment))
            pen = pixelRect.center().x - width / 2;
        // Each baseline is computed from the top and rounded on its own, so rounding errors do not
        // add up over many lines.
        const float baseline = std::round(top - m.ascent - line * lineHeight);
        for (std::size_t i = l.begin; i < l.end; ++i) {
            const TextRun::Glyph& g = list[i];
            // Spaces need no step of their own, as the pen positions in the run already include
            // them.
            if (g.space) continue;
            // Copied: a later glyph may clear the atlas and free this one.
            const AtlasGlyph a = atlas.Glyph(style, pixelSize, g.codepoint);
            if (!a.drawn) continue;
            // Pen positions count along the whole run, so the line's first one is subtracted to
            // start each line at its own edge.
            const float x = std::round(pen + (g.pen - list[l.begin].pen) * scale);
            quads.push_back({x + a.x0, baseline + a.y0, x + a.x1, baseline + a.y1, a.uv});
        }
        if (l.last) break;
        at = l.next;
    }
    extent = {block.width * scale, blockHeight};
    lines = block.lines;
    // Best fit may have chosen a smaller size than asked for, so the size shown is recorded in
    // canvas units.
    shownSize = pixelSize / canvasScale;
    fitted = extent.x <= pixelRect.width + kTolerance && extent.y <= pixelRect.height + kTolerance;
}

// Lays the text out again only when something that shapes the quads has changed, then writes them
// to the batch at the current place.
void Text::Draw(DrawContext& context, const RectFrame& frame) {
    GlyphAtlas& atlas = context.atlas;
    const float canvasScale = context.canvasScale > 0 ? context.canvasScale : 1;
    const int pixelSize = LargestPixelSize(canvasScale);
    const Rect pixelRect(frame.rect.x * canvasScale, frame.rect.y * canvasScale,
                         frame.rect.width * canvasScale, frame.rect.height * canvasScale);
    // The font size is compared through its pixel size, so a change that rounds to the same pixel
    // causes no new layout. Colours, shadow and outline are absent because they are applied while
    // drawing.
    if (contentChanged || pixelSize != builtPixelSize || canvasScale != builtScale ||
        bold != builtBold || wrap != builtWrap || bestFit != builtBestFit ||
        minFontSize != builtMinFontSize || alignment != builtAlignment ||
        !(pixelRect == builtRect) || &atlas != builtAtlas ||
        atlas.generation() != builtGeneration) {
        // Taken before: if this layout clears the atlas, its first glyphs read stale places
        // and the overlay's second build must lay it out again.
        builtGeneration = atlas.generation();
        Layout(atlas, canvasScale, pixelRect);
        contentChanged = false;
        builtPixelSize = pixelSize;
        builtScale = canvasScale;
        builtBold = bold;
        builtWrap = wrap;
        builtBestFit = bestFit;
        builtMinFontSize = minFontSize;
        builtAlignment = alignment;
        builtRect = pixelRect;
        builtAtlas = &atlas;
    }
    if (quads.empty()) return;

    // Local scales stretch the laid-out pixels; without any, whole pixels stay whole.
    const Vector2 k{frame.scale.x / canvasScale, frame.scale.y / canvasScale};
    Vector2 origin = frame.origin;
    // Rounding the origin keeps unscaled glyphs on the whole pixels the layout gave them; scaled
    // text keeps its exact origin.
    if (std::fabs(k.x - 1) < 1e-4f && std::fabs(k.y - 1) < 1e-4f)
        origin = {std::round(origin.x), std::round(origin.y)};
    const auto& texture = atlas.texture();
    auto emit = [&](Vector2 at, Color tint) {
        // A negative scale swaps a quad's ends, so they are put back in order for the writer. The
        // glyph's position is mirrored but its picture is not.
        for (const GlyphQuad& q : quads) {
            const float x0 = at.x + q.x0 * k.x, x1 = at.x + q.x1 * k.x;
            const float y0 = at.y + q.y0 * k.y, y1 = at.y + q.y1 * k.y;
            context.out.Quad(texture, std::min(x0, x1), std::min(y0, y1), std::max(x0, x1),
                             std::max(y0, y1), q.uv, tint);
        }
    };
    // Later quads cover earlier ones, so the shadow goes first, then the rim, then the text
    // itself.
    if (shadowColor.a > 0) {
        Color shadow = shadowColor;
        // Fading the text fades its shadow too: text at 0.5 with a shadow at 0.8 gives 0.4.
        shadow.a *= color.a;
        emit({origin.x + shadowOffset.x * frame.scale.x, origin.y + shadowOffset.y * frame.scale.y},
             shadow);
    }
    if (outlineColor.a > 0) {
        Color rim = outlineColor;
        rim.a *= color.a;
        // At least one whole pixel, or a small canvas loses the rim to rounding.
        const float dx = std::max(outlineWidth * std::fabs(frame.scale.x), 1.0f);
        const float dy = std::max(outlineWidth * std::fabs(frame.scale.y), 1.0f);
        // The diagonals a little in, so the rim is as thick all round.
        constexpr float kDiagonal = 0.7071f;
        const Vector2 directions[8] = {{1, 0},
                                       {-1, 0},
                                       {0, 1},
                                       {0, -1},
                                       {kDiagonal, kDiagonal},
                                       {-kDiagonal, kDiagonal},
                                       {kDiagonal, -kDiagonal},
                                       {-kDiagonal, -kDiagonal}};
        // The rim is the whole text drawn eight more times, so with a shadow as well each glyph
        // costs ten quads.
        for (const Vector2& d : directions) emit({origin.x + d.x * dx, origin.y + d.y * dy}, rim);
    }
    emit(origin, color);
}

// Only the settings and the string are carried over. The run and the quads stay behind, and the
// copy builds its own when it is measured or drawn.
Component& Text::CopyTo(GameObject& target) const {
    Text& copy = target.AddComponent<Text>();
    CopyGraphicFieldsTo(copy);
    copy.fontSize = fontSize;
    copy.bold = bold;
    copy.alignment = alignment;
    copy.wrap = wrap;
    copy.bestFit = bestFit;
    copy.minFontSize = minFontSize;
    copy.shadowColor = shadowColor;
    copy.shadowOffset = shadowOffset;
    copy.outlineColor = outlineColor;
    copy.outlineWidth = outlineWidth;
    copy.SetText(content);
    return copy;
}

}  // namespace engine
