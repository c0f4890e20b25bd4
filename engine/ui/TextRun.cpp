#include "engine/ui/TextRun.h"

#include <algorithm>

#include "engine/ui/FontFace.h"

namespace engine {

char32_t NextCodepoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    int length = b0 < 0x80           ? 1
                 : (b0 >> 5) == 0x6  ? 2
                 : (b0 >> 4) == 0xE  ? 3
                 : (b0 >> 3) == 0x1E ? 4
                                     : 0;
    if (length == 0 || i + length > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = length == 1 ? b0 : b0 & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += length;
    return c;
}

void TextRun::Build(const FontFace& face, std::string_view text) {
    list.clear();
    int pen = 0;
    int previous = -1;  // the glyph before, for kerning; none at a paragraph's start
    for (std::size_t i = 0; i < text.size();) {
        Glyph g;
        g.codepoint = NextCodepoint(text, i);
        g.newline = g.codepoint == U'\n';
        g.space = g.codepoint == U' ';
        if (g.newline) {
            g.pen = pen;
            list.push_back(g);
            pen = 0;
            previous = -1;
            continue;
        }
        g.index = face.GlyphIndex(g.codepoint);
        g.advance = face.AdvanceUnits(g.index);
        if (previous >= 0) pen += face.KerningUnits(previous, g.index);
        g.pen = pen;
        pen += g.advance;
        list.push_back(g);
        previous = g.index;
    }
}

TextRun::Line TextRun::NextLine(std::size_t begin, float maxWidth) const {
    const std::size_t n = list.size();
    std::size_t contentEnd = begin;  // after the last glyph that is not a space
    std::size_t breakAt = begin;     // the start of the last word after a space, if any
    std::size_t breakEnd = begin;    // the content's end before that word
    for (std::size_t i = begin; i < n; ++i) {
        const Glyph& g = list[i];
        // Spaces before a '\n' or the end count, as they do in a text that never wraps.
        if (g.newline) return {begin, i, i + 1, Width(begin, i), false};
        if (g.space) continue;
        if (contentEnd > begin && list[i - 1].space) {
            breakAt = i;
            breakEnd = contentEnd;
        }
        // A line always keeps its first glyph, however narrow the width.
        if (maxWidth >= 0 && contentEnd > begin &&
            static_cast<float>(Width(begin, i + 1)) > maxWidth) {
            if (breakAt > begin) return {begin, breakEnd, breakAt, Width(begin, breakEnd), false};
            return {begin, i, i, Width(begin, i), false};
        }
        contentEnd = i + 1;
    }
    return {begin, n, n, Width(begin, n), true};
}

TextRun::Block TextRun::Measure(float maxWidth) const {
    Block block{0, 0};
    for (std::size_t at = 0;;) {
        const Line line = NextLine(at, maxWidth);
        ++block.lines;
        block.width = std::max(block.width, line.width);
        if (line.last) break;
        at = line.next;
    }
    return block;
}

int TextRun::WidestWord() const {
    int widest = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= list.size(); ++i) {
        if (i == list.size() || list[i].space || list[i].newline) {
            widest = std::max(widest, Width(start, i));
            start = i + 1;
        }
    }
    return widest;
}

}  // namespace engine
