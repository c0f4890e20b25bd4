#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

class FontFace;

// The next code point of UTF-8 text; a malformed sequence reads as U+FFFD, one byte at a time.
char32_t NextCodepoint(std::string_view text, std::size_t& at);

// The glyphs of one text in one face, measured in the face's own units. A width at any pixel
// size is its units times the face's scale, so breaking lines and searching for the size that
// fits are arithmetic on this list: nothing is rasterized and nothing is allocated.
//
// Lines break at '\n' and, given a width, before the word that would run past it (a word is
// what lies between spaces); a word that alone is wider than the line is broken between two
// glyphs. Spaces at a break are left out of both lines' widths.
class TextRun {
public:
    struct Glyph {
        char32_t codepoint = 0;
        int index = 0;    // the face's glyph
        int advance = 0;  // font units
        // Font units from its paragraph's start to its pen position, kerning included.
        int pen = 0;
        bool space = false;
        bool newline = false;
    };

    struct Line {
        std::size_t begin = 0, end = 0;  // the glyphs drawn
        std::size_t next = 0;            // where the next line starts
        int width = 0;                   // font units
        bool last = false;
    };

    struct Block {
        int lines = 1;
        int width = 0;  // the widest line, font units
    };

    void Build(const FontFace& face, std::string_view text);
    const std::vector<Glyph>& glyphs() const { return list; }

    // The line that starts at `begin`; maxWidth < 0 breaks only at '\n'.
    Line NextLine(std::size_t begin, float maxWidth) const;
    Block Measure(float maxWidth) const;
    // The widest word, font units: the narrowest a wrapped text gets without breaking one.
    int WidestWord() const;

    // Font units of glyphs [begin, end) set on one line.
    int Width(std::size_t begin, std::size_t end) const {
        if (end <= begin) return 0;
        return list[end - 1].pen + list[end - 1].advance - list[begin].pen;
    }

private:
    std::vector<Glyph> list;
};

}  // namespace engine
