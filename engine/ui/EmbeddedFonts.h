#pragma once

#include <cstddef>

#include "engine/ui/FontFace.h"

namespace engine {

struct EmbeddedFontData {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

// The interface's fonts, DejaVu Sans and DejaVu Sans Bold, compiled into the program.
EmbeddedFontData EmbeddedFont(FontStyle style);

}  // namespace engine
