/*
 * Echoes each line to stderr when asked, then keeps a copy in a bounded list that Contains
 * searches.
 */
#include "engine/platform/Log.h"

#include <cstdio>

namespace engine {

void Log::Write(LogLevel level, std::string_view text) {
    if (echo) {
        const char* tag = level == LogLevel::Error     ? "ERROR"
                          : level == LogLevel::Warning ? "WARN"
                                                       : "INFO";
        std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
    }
    // Dropping half at once keeps the costly front erase rare: at the default 10000 lines, the
    // oldest 5000 go.
    if (lines.size() >= capacity) lines.erase(lines.begin(), lines.begin() + lines.size() / 2);
    lines.push_back({level, std::string(text)});
}

bool Log::Contains(LogLevel level, std::string_view text) const {
    for (const auto& line : lines)
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
