/*
 * Lays out UTF-8 text as glyph quads in pixels around the pivot and emits them, scaled and moved,
 * at every draw. Draw compares the inputs of the kept layout with the current ones and calls
 * Layout only when one differs. Layout measures each line before placing it, and Draw then sends
 * the quads to the writer, once for the shadow if there is one and once for the text.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/scene/GameObject.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/OverlayWriter.h"

namespace engine {

namespace {

// The next code point of UTF-8 text; a malformed sequence reads as U+FFFD, one byte at a time.
char32_t NextCodepoint(std::string_view s, std::size_t& i) {
    // Unsigned, because where char is signed a byte from 0x80 up would be negative and pass as
    // ASCII.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    int length = b0 < 0x80           ? 1
                 : (b0 >> 5) == 0x6  ? 2
                 : (b0 >> 4) == 0xE  ? 3
                 : (b0 >> 3) == 0x1E ? 4
                                     : 0;
    // Catches a stray continuation byte, an invalid lead byte and a sequence cut off by the end.
    // Stepping one byte keeps the callers' loops moving.
    if (length == 0 || i + length > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The shift drops the length bits of the lead byte: E2 82 AC has length 3, so the mask is
    // 0x0F, leaving 2, and the next two bytes bring it to 0x20AC.
    char32_t c = length == 1 ? b0 : b0 & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is read again as
            // a possible start.
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += length;
    return c;
}

// These four tests leave out left and middle alignment, which Layout treats as the remaining case.
bool HorizontallyCentred(TextAnchor a) {
    return a == TextAnchor::UpperCenter || a == TextAnchor::MiddleCenter ||
           a == TextAnchor::LowerCenter;
}
bool RightAligned(TextAnchor a) {
    return a == TextAnchor::UpperRight || a == TextAnchor::MiddleRight ||
           a == TextAnchor::LowerRight;
}
bool Upper(TextAnchor a) {
    return a == TextAnchor::UpperLeft || a == TextAnchor::UpperCenter ||
           a == TextAnchor::UpperRight;
}
bool Lower(TextAnchor a) {
    return a == TextAnchor::LowerLeft || a == TextAnchor::LowerCenter ||
           a == TextAnchor::LowerRight;
}

}  // namespace

void Text::SetText(std::string_view value) {
    if (content == value) return;
    content.assign(value);
    contentChanged = true;
}

void Text::Layout(GlyphAtlas& atlas, int pixelSize, const Rect& pixelRect) {
    ++builds;
    quads.clear();
    const FontStyle style = bold ? FontStyle::Bold : FontStyle::Normal;
    const FontMetrics m = atlas.Metrics(style, pixelSize);
    const std::string_view text = content;

    int lines = 1;
    // Empty text still counts as one line, and a trailing newline adds an empty one.
    for (char c : text) lines += c == '\n';
    const float lineHeight = m.LineHeight();
    const float blockHeight = (m.ascent - m.descent) + (lines - 1) * lineHeight;
    // The top edge of the text block, y upwards. In a rectangle from -50 to 50, a block 40 high
    // starts at 50 for upper, -10 for lower and 20 for middle alignment.
    float top = pixelRect.yMax();
    if (Lower(alignment))
        top = pixelRect.yMin() + blockHeight;
    else if (!Upper(alignment))
        top = pixelRect.center().y + blockHeight / 2;

    float widest = 0;
    std::size_t lineStart = 0;
    for (int line = 0; line < lines; ++line) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        const std::string_view lineText = text.substr(lineStart, lineEnd - lineStart);

        // Measured first, then placed: alignment needs the width. Glyphs are copied, because
        // a later one may clear the atlas and free the one before it.
        float width = 0;
        std::optional<AtlasGlyph> previous;
        for (std::size_t i = 0; i < lineText.size();) {
            const AtlasGlyph g = atlas.Glyph(style, pixelSize, NextCodepoint(lineText, i));
            if (previous) width += atlas.Kerning(style, pixelSize, *previous, g);
            width += g.advance;
            previous = g;
        }
        widest = std::max(widest, width);
        float pen = pixelRect.xMin();
        if (RightAligned(alignment))
            pen = pixelRect.xMax() - width;
        else if (HorizontallyCentred(alignment))
            pen = pixelRect.center().x - width / 2;
        // Computed from the top for each line, so rounding errors do not add up down the block.
        const float baseline = std::round(top - m.ascent - line * lineHeight);

        // Kerning starts over with the line, so placing adds up the same widths as measuring did.
        previous.reset();
        for (std::size_t i = 0; i < lineText.size();) {
            const AtlasGlyph g = atlas.Glyph(style, pixelSize, NextCodepoint(lineText, i));
            if (previous) pen += atlas.Kerning(style, pixelSize, *previous, g);
            if (g.drawn) {
                // Only the drawn position is rounded; the pen keeps its fraction. Advances of 7.4
                // give pens 0, 7.4 and 14.8, drawn at 0, 7 and 15.
                const float x = std::round(pen);
                quads.push_back({x + g.x0, baseline + g.y0, x + g.x1, baseline + g.y1, g.uv});
            }
            pen += g.advance;
            previous = g;
        }
        // After the last line this lies one past the end, but the loop stops there because lines
        // equals the newlines plus one.
        lineStart = lineEnd + 1;
    }
    extent = {widest, blockHeight};
}

void Text::Draw(DrawContext& context, const RectFrame& frame) {
    GlyphAtlas& atlas = context.atlas;
    const float canvasScale = context.canvasScale > 0 ? context.canvasScale : 1;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * canvasScale)));
    // Leaves out the origin and the local scales, so moving or scaling a label does not make the
    // comparison below fail.
    const Rect pixelRect(frame.rect.x * canvasScale, frame.rect.y * canvasScale,
                         frame.rect.width * canvasScale, frame.rect.height * canvasScale);
    // A new generation means the atlas was cleared, so the uv areas in the kept quads no longer
    // hold.
    if (contentChanged || pixelSize != builtPixelSize || bold != builtBold ||
        alignment != builtAlignment || !(pixelRect == builtRect) || &atlas != builtAtlas ||
        atlas.generation() != builtGeneration) {
        Layout(atlas, pixelSize, pixelRect);
        contentChanged = false;
        builtPixelSize = pixelSize;
        builtBold = bold;
        builtAlignment = alignment;
        builtRect = pixelRect;
        builtAtlas = &atlas;
        builtGeneration = atlas.generation();
    }
    // Also the case for text whose glyphs all have nothing to draw, such as an empty string.
    if (quads.empty()) return;

    // Local scales stretch the laid-out pixels; without any, whole pixels stay whole.
    const Vector2 k{frame.scale.x / canvasScale, frame.scale.y / canvasScale};
    Vector2 origin = frame.origin;
    if (std::fabs(k.x - 1) < 1e-4f && std::fabs(k.y - 1) < 1e-4f)
        origin = {std::round(origin.x), std::round(origin.y)};
    const auto& texture = atlas.texture();
    auto emit = [&](Vector2 at, Color tint) {
        for (const GlyphQuad& q : quads) {
            const float x0 = at.x + q.x0 * k.x, x1 = at.x + q.x1 * k.x;
            const float y0 = at.y + q.y0 * k.y, y1 = at.y + q.y1 * k.y;
            // A negative scale swaps the edges: a glyph from 2 to 10 at -1 spans -10 to -2, and
            // min and max put them back in order.
            context.out.Quad(texture, std::min(x0, x1), std::min(y0, y1), std::max(x0, x1),
                             std::max(y0, y1), q.uv, tint);
        }
    };
    if (shadowColor.a > 0) {
        Color shadow = shadowColor;
        shadow.a *= color.a;
        // The full frame scale applies here, since the offset is in canvas units: 2 units at
        // canvas scale 1.5 and local scale 2 become 6 pixels.
        emit({origin.x + shadowOffset.x * frame.scale.x, origin.y + shadowOffset.y * frame.scale.y},
             shadow);
    }
    emit(origin, color);
}

Component& Text::CopyTo(GameObject& target) const {
    Text& copy = target.AddComponent<Text>();
    CopyGraphicFieldsTo(copy);
    copy.fontSize = fontSize;
    copy.bold = bold;
    copy.alignment = alignment;
    copy.shadowColor = shadowColor;
    copy.shadowOffset = shadowOffset;
    // The layout is not copied; contentChanged is true on the new label, so its first Draw builds
    // one.
    copy.SetText(content);
    return copy;
}

}  // namespace engine
