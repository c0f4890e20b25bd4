// The embedded fonts keep only the characters the game shows (cut at build time): whatever
// the game puts on screen, in every language it ships, must be among them.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Screen.h"
#include "engine/ui/EmbeddedFonts.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/Overlay.h"
#include "game/loading/LoadingTips.h"
#include "game/scenes/SiteInteraction.h"
#include "tests/support/TestWorld.h"

namespace {

// The code points of a UTF-8 text (the game's texts are well formed).
std::u32string CodePoints(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the sequence: 0x41 is below 0x80 and stands alone,
        // 0xC3 starts two bytes, 0xE2 starts three, and from 0xF0 up it is four.
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The shifted mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for
        // three, 0x07 for four. For the bytes C3 A4 the point starts as 0x03, and the loop makes
        // it (0x03 << 6) | 0x24 = 0xE4.
        char32_t point = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// Glyph index 0 means that the face lacks the character. An empty result therefore says that both
// styles cover the whole text, and a character lacking in both is listed twice. Control characters
// such as line breaks are passed over.
std::string Missing(const std::string& text) {
    std::string missing;
    for (const engine::FontStyle style : {engine::FontStyle::Normal, engine::FontStyle::Bold}) {
        const engine::EmbeddedFontData data = engine::EmbeddedFont(style);
        const engine::FontFace face(data.data, data.size);
        for (const char32_t point : CodePoints(text))
            if (point >= 0x20 && face.GlyphIndex(point) == 0)
                missing += " U+" + std::to_string(static_cast<unsigned>(point));
    }
    return missing;
}

}  // namespace

TEST(ShippedTexts, EveryLanguagesLoadingTipsAreInTheFonts) {
    for (const char* language : {"en", "de"}) {
        engine::TableLocalization texts(language);
        game::AddLoadingTips(texts);
        for (const std::string& key : game::LoadingTipKeys()) {
            const std::string tip = texts.Localize(key);
            EXPECT_EQ(Missing(tip), "") << language << ": " << tip;
        }
    }
}

TEST(ShippedTexts, TheWholeGameSceneDrawsNoMissingGlyph) {
    testing_support::TestWorld world([](engine::Scene& s) {
        engine::Screen::SetSize(1170, 2532);
        game::scenes::BuildPlayableGameScene(s);
    });
    // A missing glyph shows only as a log line, so each frame also builds the overlay to make its
    // texts get drawn before the log is searched.
    for (int i = 0; i < 8; ++i) {
        world.Frame();
        engine::Overlay::Of(world.app()).Build();
    }
    for (const engine::LogLine& line : world.log().Lines())
        EXPECT_EQ(line.text.find("no glyph for"), std::string::npos) << line.text;
}
