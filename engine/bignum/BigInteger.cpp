#include "engine/bignum/BigInteger.h"

#include <algorithm>

#include <cstdlib>
#include <limits>
#include <optional>
#include <ostream>

// The rules every backend shares: what decimal text is, which errors are raised and when, and
// the conversions that are defined through the decimal text. A backend file in backends/ only
// does the arithmetic on its library's number.

namespace engine {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

struct DecimalText {
    bool negative = false;
    std::string_view digits;  // one or more ASCII digits
};

// Blanks around, at most one leading sign, then one or more digits and nothing else. The
// libraries' own readers are never given raw text: GMP skips blanks between digits and refuses
// '+'; Boost reads "0123" as octal and "" as 0.
std::optional<DecimalText> ReadDecimal(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    DecimalText result;
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
        result.negative = text[begin] == '-';
        ++begin;
    }
    if (begin == end) {
        return std::nullopt;
    }
    for (std::size_t i = begin; i < end; ++i) {
        if (!IsDigit(text[i])) {
            return std::nullopt;
        }
    }
    result.digits = text.substr(begin, end - begin);
    return result;
}

std::string FormatErrorMessage(std::string_view text) {
    constexpr std::size_t kShownChars = 40;
    std::string message = "BigInteger: not a decimal integer: \"";
    message.append(text.substr(0, kShownChars));
    if (text.size() > kShownChars) {
        message.append("...");
    }
    message.append("\"");
    return message;
}

}  // namespace

BigInteger BigInteger::Parse(std::string_view text) {
    const std::optional<DecimalText> decimal = ReadDecimal(text);
    if (!decimal) {
        throw BigIntegerFormatError(FormatErrorMessage(text));
    }
    BigInteger result;
    result.AssignDigits(decimal->digits, decimal->negative);
    return result;
}

bool BigInteger::TryParse(std::string_view text, BigInteger& out) {
    const std::optional<DecimalText> decimal = ReadDecimal(text);
    if (!decimal) {
        out = 0;
        return false;
    }
    out.AssignDigits(decimal->digits, decimal->negative);
    return true;
}

BigInteger BigInteger::ParseOrZero(std::string_view text) {
    BigInteger result;
    if (const std::optional<DecimalText> decimal = ReadDecimal(text)) {
        result.AssignDigits(decimal->digits, decimal->negative);
    }
    return result;
}

BigInteger BigInteger::Pow(const BigInteger& value, std::int32_t exponent) {
    if (exponent < 0) {
        throw BigIntegerRangeError("BigInteger: negative exponent " + std::to_string(exponent));
    }
    const auto unsignedExponent = static_cast<std::uint32_t>(exponent);
    const std::uint64_t bits = value.BitLength();
    // |value| <= 1 stays within one bit whatever the exponent. Otherwise bits * exponent bounds
    // the result's size from above; the division keeps the test itself from overflowing.
    if (bits > 1 && unsignedExponent > 0 && bits > kMaxPowBits / unsignedExponent) {
        throw BigIntegerRangeError("BigInteger: a power of a " + std::to_string(bits) +
                                   "-bit number to " + std::to_string(exponent) +
                                   " would pass the limit of " + std::to_string(kMaxPowBits) +
                                   " bits");
    }
    return PowUnchecked(value, unsignedExponent);
}

BigInteger::DecimalHead BigInteger::LeadingDigits(std::size_t count) const {
    const std::uint64_t bits = BitLength();
    // 10^e below |value|, with room for count digits and one to spare: a value of b bits has
    // at least floor((b - 1) log10 2) + 1 digits, and one more digit is taken off in case the
    // double's rounding lands that floor one too high. The quotient |value| / 10^e then has
    // at least count + 1 digits, and they are exactly the value's leading ones.
    constexpr double kLog10Of2 = 0.30102999566398119521;
    const auto surelyBelow =
        bits > 1 ? static_cast<std::uint64_t>(static_cast<double>(bits - 1) * kLog10Of2) : 0;
    // Short values (and the digits of a few machine words) convert as cheaply whole.
    constexpr std::uint64_t kWholeBelowBits = 256;
    DecimalHead head;
    std::uint64_t dropped = 0;
    if (bits < kWholeBelowBits || surelyBelow < count + 2) {
        // Through a buffer kept for the purpose: a counter asks every second, and the whole
        // text of a big amount would otherwise be a fresh allocation each time.
        thread_local std::string whole;
        WriteDecimalTo(whole);
        const std::size_t sign = !whole.empty() && whole.front() == '-' ? 1 : 0;
        head.digitCount = whole.size() - sign;
        head.digits.assign(whole, sign, std::min<std::uint64_t>(count, head.digitCount));
        return head;
    } else {
        dropped = surelyBelow - count - 1;
        BigInteger quotient =
            *this / PowUnchecked(BigInteger(10), static_cast<std::uint32_t>(dropped));
        if (quotient.Sign() < 0) quotient = -std::move(quotient);
        head.digits = quotient.ToString();
    }
    head.digitCount = head.digits.size() + dropped;
    if (head.digits.size() > count) head.digits.resize(count);
    return head;
}

bool BigInteger::FitsInt64() const {
    const std::uint64_t bits = BitLength();
    // 64 bits of magnitude fit only for -2^63.
    return bits < 64 || (bits == 64 && *this == std::numeric_limits<std::int64_t>::min());
}

std::int64_t BigInteger::ToInt64() const {
    if (!FitsInt64()) {
        throw BigIntegerOverflowError("BigInteger: " + ToString() +
                                      " does not fit a signed 64-bit integer");
    }
    return ToInt64Unchecked();
}

double BigInteger::ToDouble() const {
    // Up to 53 bits the conversion is exact, so the text would give the same double.
    if (BitLength() <= static_cast<std::uint64_t>(std::numeric_limits<double>::digits)) {
        return static_cast<double>(ToInt64Unchecked());
    }
    // strtod rounds the decimal value to nearest (the libraries' own conversions truncate) and
    // gives +/-HUGE_VAL (infinity) beyond the double range.
    return std::strtod(ToString().c_str(), nullptr);
}

void BigInteger::ThrowDivideByZero() {
    throw BigIntegerDivideByZeroError("BigInteger: division by zero");
}

std::ostream& operator<<(std::ostream& out, const BigInteger& value) {
    return out << value.ToString();
}

}  // namespace engine
