#include "engine/ui/EmbeddedFonts.h"

namespace engine {

// Generated at build time from the font files (cmake/EmbedFile.cmake).
extern const unsigned char kDejaVuSans[];
extern const std::size_t kDejaVuSansSize;
extern const unsigned char kDejaVuSansBold[];
extern const std::size_t kDejaVuSansBoldSize;

EmbeddedFontData EmbeddedFont(FontStyle style) {
    if (style == FontStyle::Bold) return {kDejaVuSansBold, kDejaVuSansBoldSize};
    return {kDejaVuSans, kDejaVuSansSize};
}

}  // namespace engine
