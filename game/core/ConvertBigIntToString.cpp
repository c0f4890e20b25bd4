#include "game/core/ConvertBigIntToString.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace game {

namespace {

constexpr std::array<std::string_view, 31> kStageSigns = {
    "",   "K",  "M",  "B",  "T",  "aa", "bb", "cc", "dd", "ee", "ff", "gg", "hh", "ii", "jj", "kk",
    "ll", "mm", "nn", "oo", "pp", "qq", "rr", "ss", "tt", "uu", "vv", "ww", "xx", "yy", "zz",
};

// Any stage count past the signs: GetStringSign gives no sign for it.
constexpr std::uint64_t kNoSign = 1000;

void AppendNumber(std::string& text, std::uint64_t value) {
    std::array<char, 20> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    text.append(buffer.data(), result.ptr);
}

void AppendTwoDigits(std::string& text, std::uint64_t value) {
    if (value < 10) {
        text.push_back('0');
    }
    AppendNumber(text, value);
}

}  // namespace

std::string_view ConvertBigIntToString::GetStringSign(int signStages) {
    if (signStages < 1 || signStages >= static_cast<int>(kStageSigns.size())) {
        return {};
    }
    return kStageSigns[static_cast<std::size_t>(signStages)];
}

// The game only shows amounts of zero or more; a negative one is written as "-" and the text
// of its magnitude, so both forms keep their digit rules.
//
// Both texts show at most six leading digits and a sign for the magnitude, so they read only
// the head of the decimal text: on a 3,000-digit amount that is a division instead of a whole
// base conversion (in the browser's cpp_int, 0.8 ms a text).
constexpr std::size_t kShownDigits = 6;

std::string ConvertBigIntToString::ToLongString(const engine::BigInteger& bigInt) {
    const engine::BigInteger::DecimalHead head = bigInt.LeadingDigits(kShownDigits);
    const std::string_view digits = head.digits;
    const std::uint64_t n = head.digitCount;
    std::string text;
    if (bigInt.Sign() < 0) {
        text.push_back('-');
    }
    if (n < 4) {
        text.append(digits);
        return text;
    }
    const std::size_t leadLength = n % 3 != 0 ? n % 3 : 3;
    const std::uint64_t leftOut = n - leadLength - 3;
    text.append(digits.substr(0, leadLength));
    text.push_back(',');
    text.append(digits.substr(leadLength, 3));
    text.append(GetStringSign(static_cast<int>(std::min<std::uint64_t>(leftOut / 3, kNoSign))));
    return text;
}

std::string ConvertBigIntToString::ToShortString(const engine::BigInteger& bigInt) {
    const engine::BigInteger::DecimalHead head = bigInt.LeadingDigits(kShownDigits);
    const std::string_view digits = head.digits;
    const std::uint64_t n = head.digitCount;
    std::string text;
    if (bigInt.Sign() < 0) {
        text.push_back('-');
    }
    if (n < 4) {
        text.append(digits);
        return text;
    }
    const std::size_t leadLength = n % 3 != 0 ? n % 3 : 3;
    text.append(digits.substr(0, leadLength));
    // A single leading digit gets one decimal, unless that decimal is 0 ("1K", not "1.0K").
    if (leadLength == 1 && digits[1] != '0') {
        text.push_back('.');
        text.push_back(digits[1]);
    }
    text.append(
        GetStringSign(static_cast<int>(std::min<std::uint64_t>((n - leadLength) / 3, kNoSign))));
    return text;
}

std::string ConvertBigIntToString::ConvertSecondsToDMHS(std::int64_t seconds) {
    constexpr std::uint64_t kSecondsPerDay = 86400;
    constexpr std::uint64_t kSecondsPerHour = 3600;
    constexpr std::uint64_t kSecondsPerMinute = 60;

    // Unsigned, so that the most negative duration has a magnitude too.
    std::uint64_t rest =
        seconds < 0 ? 0 - static_cast<std::uint64_t>(seconds) : static_cast<std::uint64_t>(seconds);
    const std::uint64_t days = rest / kSecondsPerDay;
    rest %= kSecondsPerDay;
    const std::uint64_t hours = rest / kSecondsPerHour;
    rest %= kSecondsPerHour;
    const std::uint64_t minutes = rest / kSecondsPerMinute;
    rest %= kSecondsPerMinute;

    std::string text = "(";
    if (seconds < 0) {
        text.push_back('-');
    }
    if (days != 0) {
        AppendNumber(text, days);
        text.append(" d ");
    }
    if (hours != 0) {
        AppendTwoDigits(text, hours);
        text.append(" h ");
    }
    if (minutes != 0) {
        AppendTwoDigits(text, minutes);
        text.append(" m ");
    }
    AppendTwoDigits(text, rest);
    text.append(" s )");
    return text;
}

}  // namespace game
