// Fuzzes the text a save or a player can hand the game as a number: the decimal parser (all
// three forms), the arithmetic on what it reads, and the number and duration texts of the
// result. An input is one or two number texts separated by '|'. Besides the sanitizers'
// findings, a wrong answer aborts: the parser is checked against a plain reading of the
// grammar, and the arithmetic against identities that hold for any two integers.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/bignum/BigInteger.h"
#include "game/core/ConvertBigIntToString.h"

namespace {

using engine::BigInteger;
using game::ConvertBigIntToString;

void Require(bool condition, const char* what, std::string_view input) {
    if (!condition) {
        std::fprintf(stderr, "fuzz_numbers: %s for \"%.*s\"\n", what,
                     static_cast<int>(input.size() > 200 ? 200 : input.size()), input.data());
        std::abort();
    }
}

// The canonical decimal text of an accepted input, from a character-by-character reading of
// the grammar (blanks around, one optional sign, one or more digits), written independently of
// the parser; none for a text the grammar refuses.
std::optional<std::string> Canonical(std::string_view text) {
    const std::string_view blanks = " \t\n\r\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t significant = text.find_first_not_of('0');
    if (significant == std::string_view::npos) {
        return "0";
    }
    return (negative ? "-" : "") + std::string(text.substr(significant));
}

std::optional<BigInteger> CheckParse(std::string_view text) {
    const std::optional<std::string> expected = Canonical(text);
    BigInteger value = 12345;
    const bool parsed = BigInteger::TryParse(text, value);
    Require(parsed == expected.has_value(), "TryParse disagrees with the grammar", text);
    Require(BigInteger::ParseOrZero(text) == value, "ParseOrZero differs from TryParse", text);
    bool threw = false;
    try {
        Require(BigInteger::Parse(text) == value, "Parse differs from TryParse", text);
    } catch (const engine::BigIntegerFormatError&) {
        threw = true;
    }
    Require(threw == !parsed, "Parse throws exactly when TryParse fails", text);
    if (!parsed) {
        Require(value.IsZero(), "a failed TryParse leaves 0", text);
        return std::nullopt;
    }
    Require(value.ToString() == *expected, "the decimal text is not the canonical one", text);
    return value;
}

// The digits a number text shows must be the leading digits of the value, never rounded.
void CheckShownDigits(const std::string& shown, std::string_view separator,
                      const std::string& decimal, std::string_view input) {
    std::string digits;
    for (char c : shown) {
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
        } else if (separator.find(c) == std::string_view::npos && (c < 'A' || c > 'z')) {
            Require(false, "a number text holds a stray character", input);
        }
    }
    Require(!digits.empty() && decimal.compare(0, digits.size(), digits) == 0,
            "a number text does not show the value's leading digits", input);
}

void CheckTexts(const BigInteger& value, std::string_view input) {
    // The game shows non-negative amounts; a negative one must still not break the texts.
    (void)ConvertBigIntToString::ToLongString(value);
    (void)ConvertBigIntToString::ToShortString(value);
    const BigInteger magnitude = value.Sign() < 0 ? -value : value;
    const std::string decimal = magnitude.ToString();
    for (const std::size_t count : {std::size_t{1}, std::size_t{6}}) {
        const BigInteger::DecimalHead head = value.LeadingDigits(count);
        Require(head.digitCount == decimal.size() && head.digits == decimal.substr(0, count),
                "LeadingDigits differs from the decimal text", input);
    }
    const std::string longText = ConvertBigIntToString::ToLongString(magnitude);
    const std::string shortText = ConvertBigIntToString::ToShortString(magnitude);
    if (decimal.size() < 4) {
        Require(longText == decimal && shortText == decimal, "a small number is not plain", input);
        return;
    }
    CheckShownDigits(longText, ",", decimal, input);
    CheckShownDigits(shortText, ".", decimal, input);

    if (value.FitsInt64()) {
        const std::string duration = ConvertBigIntToString::ConvertSecondsToDMHS(value.ToInt64());
        Require(duration.size() >= 3 && duration.front() == '(' &&
                    duration.compare(duration.size() - 2, 2, " )") == 0,
                "a duration text is not \"( ... )\"", input);
    }
}

void CheckConversions(const BigInteger& value, std::string_view input) {
    if (!value.FitsInt64()) {
        bool threw = false;
        try {
            (void)value.ToInt64();
        } catch (const engine::BigIntegerOverflowError&) {
            threw = true;
        }
        Require(threw, "ToInt64 beyond 64 bits does not throw", input);
        return;
    }
    const std::int64_t small = value.ToInt64();
    Require(std::to_string(small) == value.ToString(), "ToInt64 changes the value", input);
    if (small > -(std::int64_t{1} << 53) && small < (std::int64_t{1} << 53)) {
        Require(value.ToDouble() == static_cast<double>(small), "ToDouble is not exact", input);
    }
}

void CheckArithmetic(const BigInteger& a, const BigInteger& b, std::string_view input) {
    Require((a + b) - b == a, "(a + b) - b != a", input);
    Require(a - b == -(b - a), "a - b != -(b - a)", input);
    Require((a < b) == ((a - b).Sign() < 0), "the order disagrees with the difference", input);
    if (b.IsZero()) {
        bool threw = false;
        try {
            (void)(a / b);
        } catch (const engine::BigIntegerDivideByZeroError&) {
            threw = true;
        }
        Require(threw, "division by zero does not throw", input);
        return;
    }
    const BigInteger quotient = a / b;
    const BigInteger remainder = a % b;
    Require(quotient * b + remainder == a, "a != (a / b) * b + a % b", input);
    Require(remainder.IsZero() || remainder.Sign() == a.Sign(),
            "the remainder does not take the dividend's sign", input);
    const BigInteger absRemainder = remainder.Sign() < 0 ? -remainder : remainder;
    const BigInteger absDivisor = b.Sign() < 0 ? -b : b;
    Require(absRemainder < absDivisor, "the remainder is not below the divisor", input);
    Require((a * b) / b == a, "(a * b) / b != a", input);
    if (b.FitsInt64()) {
        const std::int64_t small = b.ToInt64();
        Require(a / small == quotient && a % small == remainder,
                "a 64-bit divisor gives another result", input);
        Require(a * small == a * b && a + small == a + b, "a 64-bit operand gives another result",
                input);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t bar = input.find('|');
    const std::string_view first = input.substr(0, bar);

    const std::optional<BigInteger> a = CheckParse(first);
    if (a) {
        CheckTexts(*a, input);
        CheckConversions(*a, input);
    }
    if (bar == std::string_view::npos) {
        return 0;
    }
    const std::optional<BigInteger> b = CheckParse(input.substr(bar + 1));
    if (a && b) {
        CheckArithmetic(*a, *b, input);
    }
    return 0;
}
