#include "apps/DurationWords.h"

namespace apps {

namespace {

void AddPart(std::string& text, std::uint64_t count, const char* unit) {
    if (count == 0) return;
    if (!text.empty()) text += ' ';
    text += std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

}  // namespace

std::string DurationInWords(std::int64_t seconds) {
    // The length in unsigned arithmetic: the most negative count has no positive twin.
    const std::uint64_t length =
        seconds < 0 ? 0 - static_cast<std::uint64_t>(seconds) : static_cast<std::uint64_t>(seconds);
    std::string text;
    AddPart(text, length / 86'400, "day");
    AddPart(text, length / 3'600 % 24, "hour");
    AddPart(text, length / 60 % 60, "minute");
    if (length < 3'600) AddPart(text, length % 60, "second");
    if (text.empty()) return "0 seconds";
    return seconds < 0 ? "minus " + text : text;
}

}  // namespace apps
