/*
 * Checks BigInteger through tables of decimal text and through direct calls: parsing and writing,
 * arithmetic, powers, conversions, comparison and value semantics. Most tables hold their numbers
 * as text, so results are compared with digits written out here and not with the class's own
 * arithmetic. A table's rows reach its TEST_P through GetParam, and a PrintTo beside the row type
 * names the row in a failure message. Numbers around the 64-bit limits recur throughout, since
 * operators and comparisons also take a plain 64-bit operand and must agree with the BigInteger
 * form.
 */
#include "engine/bignum/BigInteger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

// The implicit conversion from 64-bit integers is what lets the tests write BigInteger out = 55 or
// pass 10 to Pow. The moves must be noexcept so that a growing std::vector moves its elements
// instead of copying them.
static_assert(std::is_convertible_v<std::int64_t, BigInteger>);
static_assert(!std::is_constructible_v<BigInteger, double>, "2.5 must not become 2 silently");
static_assert(std::is_nothrow_move_constructible_v<BigInteger>);
static_assert(std::is_nothrow_move_assignable_v<BigInteger>);

// Shows blanks and other control bytes of a case's text in a failure message.
std::string Escaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (char c : text) {
        // Plain char may be signed. A byte such as 0xd9 would then be negative, fail the range
        // test for the wrong reason and give a negative index into kHex after the shift.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            out += "\\x";
            // High half first: 0xd9 gives d, then 9, and so prints as \xd9.
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    return out;
}

// --- Parsing -------------------------------------------------------------------------------

struct ParseCase {
    // A string_view carries its own length, so a case can hold a NUL byte in the middle or at the
    // end.
    std::string_view text;
    std::optional<std::string_view> value;  // none: the text must be rejected
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as ParseCase.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << '"' << Escaped(c.text) << '"';
}

// The second column is the canonical text that ToString must give: no plus sign, no leading zeros,
// and plain 0 for a negative zero.
const ParseCase kParseCases[] = {
    // Accepted: blanks around, one sign, decimal digits with any leading zeros.
    {"0", "0"},
    {"7", "7"},
    {"+7", "7"},
    {"-7", "-7"},
    {"  +7 ", "7"},
    {" \t\n\r\v\f42\f\v\r\n\t ", "42"},
    {"-0", "0"},
    {"+0", "0"},
    {"0123", "123"},
    {"-0123", "-123"},
    {"000", "0"},
    {"9999999999999999999", "9999999999999999999"},
    {"18446744073709551615", "18446744073709551615"},
    {"18446744073709551616", "18446744073709551616"},
    {"-9223372036854775808", "-9223372036854775808"},
    {"  -000123456789012345678901234567890123456789012345678901234567890  ",
     "-123456789012345678901234567890123456789012345678901234567890"},
    // Rejected: anything but the grammar above.
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"-", std::nullopt},
    {"+", std::nullopt},
    {" - ", std::nullopt},
    {"+-1", std::nullopt},
    {"-+1", std::nullopt},
    {"++1", std::nullopt},
    {"--1", std::nullopt},
    {"- 1", std::nullopt},
    {"1 2", std::nullopt},
    {"1\t2", std::nullopt},
    {"1-", std::nullopt},
    {"12a", std::nullopt},
    {"a12", std::nullopt},
    {"0x1F", std::nullopt},
    {"1e5", std::nullopt},
    {"1.0", std::nullopt},
    {"1,000", std::nullopt},
    {"\xd9\xa3", std::nullopt},  // ARABIC-INDIC DIGIT THREE: a digit, but not an ASCII one
    {"\xc2\xa0"
     "1",
     std::nullopt},  // a no-break space is not one of the accepted blanks
    {std::string_view("1\0"
                      "2",
                      3),
     std::nullopt},
    {std::string_view("12\0", 3), std::nullopt},
};

// Has no state of its own; it only ties the tests below to the row type. Each TEST_P on it runs
// once for every row given to INSTANTIATE_TEST_SUITE_P.
class BigIntegerParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(BigIntegerParse, StrictParseAcceptsTheGrammarAndThrowsOtherwise) {
    const ParseCase& c = GetParam();
    if (c.value) {
        EXPECT_EQ(BigInteger::Parse(c.text).ToString(), *c.value);
    } else {
        EXPECT_THROW(BigInteger::Parse(c.text), BigIntegerFormatError);
    }
}

TEST_P(BigIntegerParse, TryParseReportsSuccessAndSetsZeroOnFailure) {
    const ParseCase& c = GetParam();
    // Starts at a value other than zero, so that a failed parse which left the target alone would
    // be noticed.
    BigInteger out = 55;
    EXPECT_EQ(BigInteger::TryParse(c.text, out), c.value.has_value());
    EXPECT_EQ(out.ToString(), c.value.value_or("0"));
}

// Takes the same rows as the strict tests: where those expect a throw or false, this expects 0 and
// no exception.
TEST_P(BigIntegerParse, LenientParseReadsUnparsableTextAsZero) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(BigInteger::ParseOrZero(c.text).ToString(), c.value.value_or("0"));
}

INSTANTIATE_TEST_SUITE_P(Texts, BigIntegerParse, ::testing::ValuesIn(kParseCases));

// One buffer written over and over, longer and shorter numbers in turn, as the per-second
// saves do: each time it holds exactly the plain text, and a shorter number keeps its storage.
TEST(BigIntegerText, WritingIntoAReusedBufferGivesThePlainTextAndKeepsItsStorage) {
    const std::pair<BigInteger, std::string> cases[] = {
        {BigInteger::Pow(10, 400) - 1, std::string(400, '9')},
        {BigInteger(0), "0"},
        {BigInteger(-42), "-42"},
        {BigInteger(kInt64Min), "-9223372036854775808"},
        {-(BigInteger::Pow(10, 300) - 1), "-" + std::string(300, '9')},
        {BigInteger::Pow(10, 400), "1" + std::string(400, '0')},
        // Around the 19 digits a backend may write at a time.
        {BigInteger::Pow(10, 19) - 1, std::string(19, '9')},
        {BigInteger::Pow(10, 19), "1" + std::string(19, '0')},
        {-(BigInteger::Pow(10, 38) + 5), "-1" + std::string(37, '0') + "5"},
    };
    // Starts with unrelated text, and the rows go from long to short and back, so characters left
    // over from an earlier write would show up in the comparison.
    std::string text = "left over from before";
    for (const auto& [value, expected] : cases) {
        value.WriteDecimalTo(text);
        EXPECT_EQ(text, expected);
    }
    BigInteger::Pow(10, 400).WriteDecimalTo(text);
    // The buffer has just held 401 characters. Writing 3 and then 400 must fit in that storage, so
    // the address may not change. The pointer is only compared, not read through.
    const char* storage = text.data();
    BigInteger(123).WriteDecimalTo(text);
    EXPECT_EQ(text, "123");
    (BigInteger::Pow(10, 400) - 1).WriteDecimalTo(text);
    EXPECT_EQ(text.data(), storage);
    EXPECT_EQ(text, std::string(400, '9'));
}

TEST(BigIntegerParseError, MessageQuotesTheTextAndShortensALongOne) {
    try {
        BigInteger::Parse("12x");
        FAIL() << "expected a format error";
    } catch (const BigIntegerError& error) {
        // Caught by the base class here, while the table test above pins the exact type. The
        // quotes are part of the search, so the whole text has to appear between them.
        EXPECT_NE(std::string(error.what()).find("\"12x\""), std::string::npos) << error.what();
    }
    try {
        // 10,001 characters of bad text must still give a message under 200, so the message cannot
        // hold the text in full.
        BigInteger::Parse(std::string(10000, '1') + "x");
        FAIL() << "expected a format error";
    } catch (const BigIntegerError& error) {
        EXPECT_LT(std::string(error.what()).size(), 200u);
    }
}

// --- Arithmetic ------------------------------------------------------------------------------

struct ArithmeticCase {
    // Each result is for a on the left and b on the right. Every row has a nonzero b, and quotient
    // * b + remainder gives a again: for -7 and 2, -3 * 2 - 1 = -7.
    std::string_view a, b, sum, difference, product, quotient, remainder;
};

void PrintTo(const ArithmeticCase& c, std::ostream* out) {
    *out << c.a << " and " << c.b;
}

// Quotients truncate toward zero and remainders take the dividend's sign, as in C#.
const ArithmeticCase kArithmeticCases[] = {
    {"7", "2", "9", "5", "14", "3", "1"},
    {"-7", "2", "-5", "-9", "-14", "-3", "-1"},
    {"7", "-2", "5", "9", "-14", "-3", "1"},
    {"-7", "-2", "-9", "-5", "14", "3", "-1"},
    {"0", "5", "5", "-5", "0", "0", "0"},
    {"-1", "3", "2", "-4", "-3", "0", "-1"},
    {"-9223372036854775808", "-1", "-9223372036854775809", "-9223372036854775807",
     "9223372036854775808", "9223372036854775808", "0"},
    {"9223372036854775807", "-9223372036854775808", "-1", "18446744073709551615",
     "-85070591730234615856620279821087277056", "0", "9223372036854775807"},
    {"123456789012345678901234567890", "-987654321", "123456789012345678900246913569",
     "123456789012345678902222222211", "-121932631124828532112482853211126352690",
     "-124999998873437499901", "574845669"},
    {"-10000000000000000000000000000000000000001", "100000000000000000007",
     "-9999999999999999999899999999999999999994", "-10000000000000000000100000000000000000008",
     "-1000000000000000000070000000000000000000100000000000000000007", "-99999999999999999993",
     "-50"},
    {"18446744073709551616", "18446744073709551616", "36893488147419103232", "0",
     "340282366920938463463374607431768211456", "1", "0"},
};

class BigIntegerArithmetic : public ::testing::TestWithParam<ArithmeticCase> {};

// Runs each operator in three forms: on two named values, with a temporary on the left, and as a
// compound assignment. An overload that goes wrong in just one form is caught by its own line.
TEST_P(BigIntegerArithmetic, OperatorsOnTwoBigIntegersAgree) {
    const ArithmeticCase& c = GetParam();
    const BigInteger a = BigInteger::Parse(c.a);
    const BigInteger b = BigInteger::Parse(c.b);

    EXPECT_EQ((a + b).ToString(), c.sum);
    EXPECT_EQ((a - b).ToString(), c.difference);
    EXPECT_EQ((a * b).ToString(), c.product);
    EXPECT_EQ((a / b).ToString(), c.quotient);
    EXPECT_EQ((a % b).ToString(), c.remainder);

    // A temporary on the left reuses its storage: a different path to the same numbers.
    EXPECT_EQ((BigInteger(a) + b).ToString(), c.sum);
    EXPECT_EQ((BigInteger(a) - b).ToString(), c.difference);
    EXPECT_EQ((BigInteger(a) * b).ToString(), c.product);
    EXPECT_EQ((BigInteger(a) / b).ToString(), c.quotient);
    EXPECT_EQ((BigInteger(a) % b).ToString(), c.remainder);

    // Every operator gets its own copy of a, because a compound assignment overwrites its left
    // side.
    BigInteger sum = a, difference = a, product = a, quotient = a, remainder = a;
    sum += b;
    difference -= b;
    product *= b;
    quotient /= b;
    remainder %= b;
    EXPECT_EQ(sum.ToString(), c.sum);
    EXPECT_EQ(difference.ToString(), c.difference);
    EXPECT_EQ(product.ToString(), c.product);
    EXPECT_EQ(quotient.ToString(), c.quotient);
    EXPECT_EQ(remainder.ToString(), c.remainder);

    // The first line negates a named value and adds to the temporary that results. The second
    // negates a temporary and must match subtraction from zero.
    EXPECT_EQ((-a + a).ToString(), "0");
    EXPECT_EQ((-BigInteger(b)).ToString(), (BigInteger(0) - b).ToString());
}

TEST_P(BigIntegerArithmetic, OperatorsWithA64BitOperandAgree) {
    const ArithmeticCase& c = GetParam();
    const BigInteger a = BigInteger::Parse(c.a);
    const BigInteger b = BigInteger::Parse(c.b);

    // Only rows whose b fits can use the 64-bit overloads. They include -2^63 divided by -1, whose
    // quotient 2^63 does not fit in 64 bits, so native division would overflow there. They also
    // include an operand of -2^63, whose magnitude does not fit either.
    if (b.FitsInt64()) {
        const std::int64_t small = b.ToInt64();
        EXPECT_EQ((a + small).ToString(), c.sum);
        EXPECT_EQ((a - small).ToString(), c.difference);
        EXPECT_EQ((a * small).ToString(), c.product);
        EXPECT_EQ((a / small).ToString(), c.quotient);
        EXPECT_EQ((a % small).ToString(), c.remainder);
        EXPECT_EQ((BigInteger(a) + small).ToString(), c.sum);
        EXPECT_EQ((BigInteger(a) - small).ToString(), c.difference);
        EXPECT_EQ((BigInteger(a) * small).ToString(), c.product);
        EXPECT_EQ((BigInteger(a) / small).ToString(), c.quotient);
        EXPECT_EQ((BigInteger(a) % small).ToString(), c.remainder);

        BigInteger sum = a, difference = a, product = a, quotient = a, remainder = a;
        sum += small;
        difference -= small;
        product *= small;
        quotient /= small;
        remainder %= small;
        EXPECT_EQ(sum.ToString(), c.sum);
        EXPECT_EQ(difference.ToString(), c.difference);
        EXPECT_EQ(product.ToString(), c.product);
        EXPECT_EQ(quotient.ToString(), c.quotient);
        EXPECT_EQ(remainder.ToString(), c.remainder);
    }
    // The number on the left is a separate set of overloads. Subtraction, division and remainder
    // depend on the order, so an overload that merely swapped its operands would fail here.
    if (a.FitsInt64()) {
        const std::int64_t small = a.ToInt64();
        EXPECT_EQ((small + b).ToString(), c.sum);
        EXPECT_EQ((small - b).ToString(), c.difference);
        EXPECT_EQ((small * b).ToString(), c.product);
        EXPECT_EQ((small / b).ToString(), c.quotient);
        EXPECT_EQ((small % b).ToString(), c.remainder);
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, BigIntegerArithmetic, ::testing::ValuesIn(kArithmeticCases));

TEST(BigIntegerDivision, ByZeroThrowsInEveryFormAndLeavesTheTargetUnchanged) {
    const BigInteger a = BigInteger::Parse("-123456789012345678901234567890");
    const BigInteger zero;
    // Each entry gets the target by reference, though the last one ignores it. The void casts drop
    // results that are not needed, since only the exception and the target's value matter.
    const std::vector<std::pair<const char*, std::function<void(BigInteger&)>>> divisions = {
        {"a / zero", [&](BigInteger& x) { (void)(x / zero); }},
        {"a % zero", [&](BigInteger& x) { (void)(x % zero); }},
        {"a / 0", [](BigInteger& x) { (void)(x / 0); }},
        {"a % 0", [](BigInteger& x) { (void)(x % 0); }},
        {"temporary / zero", [&](BigInteger& x) { (void)(BigInteger(x) / zero); }},
        {"temporary % zero", [&](BigInteger& x) { (void)(BigInteger(x) % zero); }},
        {"temporary / 0", [](BigInteger& x) { (void)(BigInteger(x) / 0); }},
        {"temporary % 0", [](BigInteger& x) { (void)(BigInteger(x) % 0); }},
        {"a /= zero", [&](BigInteger& x) { x /= zero; }},
        {"a %= zero", [&](BigInteger& x) { x %= zero; }},
        {"a /= 0", [](BigInteger& x) { x /= 0; }},
        {"a %= 0", [](BigInteger& x) { x %= 0; }},
        {"7 / zero", [&](BigInteger&) { (void)(std::int64_t{7} / zero); }},
    };
    for (const auto& [name, divide] : divisions) {
        // A fresh copy for every form, so that one which damaged its target could not affect the
        // next. The comparison after the throw requires that the divisor is checked before
        // anything is written.
        BigInteger target = a;
        EXPECT_THROW(divide(target), BigIntegerDivideByZeroError) << name;
        EXPECT_EQ(target, a) << name;
    }
}

// --- Power -----------------------------------------------------------------------------------

struct PowCase {
    std::int64_t base;
    std::int32_t exponent;
    std::string_view value;
};

void PrintTo(const PowCase& c, std::ostream* out) {
    *out << c.base << "^" << c.exponent;
}

// Any base to the power 0 is 1, 0 included. Bases 0, 1 and -1 must also work at the largest
// exponent, where a base like 13 is refused: their results stay small. The largest 32-bit exponent
// is odd, so -1 gives -1 there and 1 at one less.
const PowCase kPowCases[] = {
    {2, 0, "1"},
    {0, 0, "1"},
    {-5, 0, "1"},
    {0, 3, "0"},
    {-2, 3, "-8"},
    {-2, 4, "16"},
    {10, 30, "1000000000000000000000000000000"},
    {13, 20, "19004963774880799438801"},
    {2, 100, "1267650600228229401496703205376"},
    {-7, 21, "-558545864083284007"},
    {1, std::numeric_limits<std::int32_t>::max(), "1"},
    {-1, std::numeric_limits<std::int32_t>::max(), "-1"},
    {-1, std::numeric_limits<std::int32_t>::max() - 1, "1"},
    {0, std::numeric_limits<std::int32_t>::max(), "0"},
};

class BigIntegerPow : public ::testing::TestWithParam<PowCase> {};

TEST_P(BigIntegerPow, RaisesToTheExponent) {
    const PowCase& c = GetParam();
    EXPECT_EQ(BigInteger::Pow(c.base, c.exponent).ToString(), c.value);
}

INSTANTIATE_TEST_SUITE_P(Powers, BigIntegerPow, ::testing::ValuesIn(kPowCases));

TEST(BigIntegerPowRange, NegativeExponentThrows) {
    // The smallest 32-bit value is included because it cannot be negated in 32 bits. Base 0 must
    // give the range error too, not one about division by zero.
    for (std::int32_t exponent : {-1, -2, std::numeric_limits<std::int32_t>::min()}) {
        EXPECT_THROW(BigInteger::Pow(2, exponent), BigIntegerRangeError) << exponent;
        EXPECT_THROW(BigInteger::Pow(0, exponent), BigIntegerRangeError) << exponent;
    }
}

// The last three decimal digits of 2^exponent, by repeated squaring modulo 1000.
std::int64_t PowerOfTwoMod1000(std::uint64_t exponent) {
    // Walks the exponent's bits from the lowest, with square holding 2^1, 2^2, 2^4 and so on
    // modulo 1000. For exponent 10, binary 1010, it multiplies in 4 and 256, and 1024 leaves 24.
    // Both factors stay below 1000, so the products cannot overflow.
    std::uint64_t result = 1;
    std::uint64_t square = 2;
    for (; exponent > 0; exponent >>= 1) {
        if (exponent & 1) {
            result = result * square % 1000;
        }
        square = square * square % 1000;
    }
    return static_cast<std::int64_t>(result);
}

// The bound is exponent * (bits of the base): 2 has two bits, so 2^e is computed up to
// e = kMaxPowBits / 2 and refused one step past it, whatever the backend.
TEST(BigIntegerPowRange, ComputesUpToTheSizeBoundAndRefusesPastIt) {
    constexpr auto kLastExponent = static_cast<std::int32_t>(BigInteger::kMaxPowBits / 2);
    const BigInteger largest = BigInteger::Pow(2, kLastExponent);
    EXPECT_EQ(largest % 1000, PowerOfTwoMod1000(kLastExponent));
    // A second route to the same number: 4^(e/2) equals 2^e only when e is even, so this check
    // needs kLastExponent to be even. The base 4 has three bits, and 3 * e/2 is below the 2 * e
    // that the bound allows.
    EXPECT_EQ(largest, BigInteger::Pow(4, kLastExponent / 2));
    EXPECT_THROW(BigInteger::Pow(2, kLastExponent + 1), BigIntegerRangeError);
}

TEST(BigIntegerPowRange, RefusesTooLargeAResultBeforeComputingIt) {
    // Each of these would abort the process inside GMP, or run for minutes, if computed.
    const BigInteger wide = BigInteger::Pow(2, 1 << 20);  // 2^20 + 1 bits
    // The wide base has 1,048,577 bits. To the 4th power that counts as 4,194,308 bits and must be
    // refused, while the 3rd power, at 3,145,731, must still be computed below. A changed
    // kMaxPowBits has to stay between those two or this test needs new numbers.
    const std::vector<std::pair<const char*, std::function<void()>>> powers = {
        {"13^(2^31-1)", [] { BigInteger::Pow(13, std::numeric_limits<std::int32_t>::max()); }},
        {"-13^(2^31-1)", [] { BigInteger::Pow(-13, std::numeric_limits<std::int32_t>::max()); }},
        {"10^(10^8)", [] { BigInteger::Pow(10, 100'000'000); }},
        {"(2^(2^20))^4", [&] { BigInteger::Pow(wide, 4); }},
    };
    for (const auto& [name, power] : powers) {
        EXPECT_THROW(power(), BigIntegerRangeError) << name;
    }
    EXPECT_EQ(BigInteger::Pow(wide, 1), wide);
    // Dividing once by the base must leave the square, which checks the large result without
    // writing out its digits.
    EXPECT_EQ(BigInteger::Pow(wide, 3) / wide, wide * wide);
}

// --- Conversions -----------------------------------------------------------------------------

struct Int64Case {
    std::string_view text;
    // An empty value stands for two expectations at once: FitsInt64 says false and ToInt64 throws.
    std::optional<std::int64_t> value;  // none: out of range
};

void PrintTo(const Int64Case& c, std::ostream* out) {
    *out << c.text;
}

// Both ends of the range appear with their nearest neighbour outside it. The rows of plus and
// minus 2^64 have 64 zero low bits, so a check that looked only at the low word would take them
// for 0.
const Int64Case kInt64Cases[] = {
    {"0", 0},
    {"-1", -1},
    {"9223372036854775807", kInt64Max},
    {"-9223372036854775808", kInt64Min},
    {"9223372036854775808", std::nullopt},
    {"-9223372036854775809", std::nullopt},
    {"18446744073709551616", std::nullopt},
    {"-18446744073709551616", std::nullopt},
    {"123456789012345678901234567890", std::nullopt},
};

class BigIntegerToInt64 : public ::testing::TestWithParam<Int64Case> {};

TEST_P(BigIntegerToInt64, ConvertsInRangeAndThrowsBeyond) {
    const Int64Case& c = GetParam();
    const BigInteger value = BigInteger::Parse(c.text);
    EXPECT_EQ(value.FitsInt64(), c.value.has_value());
    if (c.value) {
        EXPECT_EQ(value.ToInt64(), *c.value);
        // The way back: the 64-bit number must turn into the same text again, which matters most
        // for -2^63.
        EXPECT_EQ(BigInteger(*c.value).ToString(), c.text);
    } else {
        EXPECT_THROW(value.ToInt64(), BigIntegerOverflowError);
    }
}

INSTANTIATE_TEST_SUITE_P(Bounds, BigIntegerToInt64, ::testing::ValuesIn(kInt64Cases));

struct DoubleCase {
    // Rows are printed by this name because a value such as 10^5000 would fill the failure
    // message.
    const char* name;
    BigInteger value;
    double expected;
};

void PrintTo(const DoubleCase& c, std::ostream* out) {
    *out << c.name;
}

// 53 one bits followed by 971 zero bits, the largest finite double. The next step up would be
// 2^1024, a gap of 2^971, so the halfway point lies 2^970 above. The table uses both sides of it:
// one less rounds down to the largest double, while the exact tie goes to even, which is up, and
// becomes infinity.
BigInteger LargestDouble() {
    return (BigInteger::Pow(2, 53) - 1) * BigInteger::Pow(2, 1024 - 53);
}

const double kInfinity = std::numeric_limits<double>::infinity();

// Rounded to nearest (ties to even) like the decimal text read by strtod, not truncated.
const DoubleCase kDoubleCases[] = {
    {"zero", 0, 0.0},
    {"small negative", -123, -123.0},
    {"2^53 + 1 ties down to even", BigInteger::Parse("9007199254740993"), 9007199254740992.0},
    {"2^53 + 3 ties up to even", BigInteger::Parse("9007199254740995"), 9007199254740996.0},
    {"2^60 - 1 rounds up", BigInteger::Parse("1152921504606846975"), 1152921504606846976.0},
    {"30 digits", BigInteger::Parse("123456789012345678901234567890"), 0x1.8ee90ff6c373ep+96},
    {"30 digits negative", BigInteger::Parse("-123456789012345678901234567890"),
     -0x1.8ee90ff6c373ep+96},
    {"largest double", LargestDouble(), std::numeric_limits<double>::max()},
    {"just below the halfway point past the largest double",
     LargestDouble() + BigInteger::Pow(2, 970) - 1, std::numeric_limits<double>::max()},
    {"halfway past the largest double", LargestDouble() + BigInteger::Pow(2, 970), kInfinity},
    {"10^309", BigInteger::Pow(10, 309), kInfinity},
    {"-10^309", -BigInteger::Pow(10, 309), -kInfinity},
    {"10^5000", BigInteger::Pow(10, 5000), kInfinity},
};

class BigIntegerToDouble : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(BigIntegerToDouble, GivesTheNearestDouble) {
    const DoubleCase& c = GetParam();
    // Compared exactly and without tolerance, since being one unit off in the last place is just
    // the error the ties are there to catch. Infinities of the same sign compare equal.
    EXPECT_EQ(c.value.ToDouble(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, BigIntegerToDouble, ::testing::ValuesIn(kDoubleCases));

// --- Comparison ------------------------------------------------------------------------------

struct CompareCase {
    std::string_view a;
    // Kept as a 64-bit number so that one row can test both kinds of comparison; the test makes
    // the BigInteger from it.
    std::int64_t b;
    std::strong_ordering order;
};

void PrintTo(const CompareCase& c, std::ostream* out) {
    *out << c.a << " vs " << c.b;
}

const CompareCase kCompareCases[] = {
    {"0", 0, std::strong_ordering::equal},
    {"-0", 0, std::strong_ordering::equal},
    {"5", 5, std::strong_ordering::equal},
    {"5", 6, std::strong_ordering::less},
    {"-5", -6, std::strong_ordering::greater},
    {"-1", 1, std::strong_ordering::less},
    {"9223372036854775807", kInt64Max, std::strong_ordering::equal},
    {"9223372036854775808", kInt64Max, std::strong_ordering::greater},
    {"-9223372036854775808", kInt64Min, std::strong_ordering::equal},
    {"-9223372036854775809", kInt64Min, std::strong_ordering::less},
    {"-123456789012345678901234567890", 0, std::strong_ordering::less},
    {"123456789012345678901234567890", kInt64Max, std::strong_ordering::greater},
};

class BigIntegerCompare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(BigIntegerCompare, OrdersAgainstBigIntegersAnd64BitNumbersAlike) {
    const CompareCase& c = GetParam();
    const BigInteger a = BigInteger::Parse(c.a);
    const BigInteger b = c.b;
    const bool equal = c.order == std::strong_ordering::equal;
    const bool less = c.order == std::strong_ordering::less;

    EXPECT_EQ(a <=> b, c.order);
    EXPECT_EQ(a <=> c.b, c.order);
    // Comparing 0 with an ordering reverses it: less becomes greater and equal stays equal. That
    // is the expected result with the operands swapped.
    EXPECT_EQ(c.b <=> a, 0 <=> c.order);

    EXPECT_EQ(a == b, equal);
    EXPECT_EQ(a == c.b, equal);
    EXPECT_EQ(c.b == a, equal);
    EXPECT_EQ(a != c.b, !equal);
    EXPECT_EQ(a < c.b, less);
    EXPECT_EQ(c.b > a, less);
    EXPECT_EQ(a >= c.b, !less);
    // A row that is neither less nor equal must be greater, so the two flags are enough for all
    // the operators.
    EXPECT_EQ(a > b, !less && !equal);
    EXPECT_EQ(a <= b, less || equal);
}

INSTANTIATE_TEST_SUITE_P(Pairs, BigIntegerCompare, ::testing::ValuesIn(kCompareCases));

// --- Value semantics -------------------------------------------------------------------------

TEST(BigIntegerValue, SignAndZeroFollowTheValue) {
    const std::pair<std::string_view, int> cases[] = {
        {"0", 0}, {"-0", 0}, {"17", 1}, {"-17", -1}, {"-123456789012345678901234567890", -1}};
    for (const auto& [text, sign] : cases) {
        const BigInteger value = BigInteger::Parse(text);
        EXPECT_EQ(value.Sign(), sign) << text;
        EXPECT_EQ(value.IsZero(), sign == 0) << text;
    }
    // A default-constructed value is zero; the division test relies on this for its zero divisor.
    EXPECT_TRUE(BigInteger().IsZero());
}

// The head is read without converting the whole value, from an estimate of its length: the
// edges of that estimate are the powers of two and of ten, where the digit count steps.
TEST(BigIntegerLeadingDigits, MatchTheWholeDecimalTextAtEveryEdge) {
    std::vector<BigInteger> values = {0, 7, -7, 999, kInt64Max, kInt64Min};
    // Every bit length from 200 to 400, then steps of 397 to reach long values without running
    // them all. The loop over powers of ten below does the same, with steps of 1 and then 211.
    for (int bits = 200; bits <= 11000; bits += bits < 400 ? 1 : 397) {
        const BigInteger power = BigInteger::Pow(2, bits);
        values.insert(values.end(), {power - 1, power, power + 1});
    }
    for (int exponent = 60; exponent <= 3300; exponent += exponent < 130 ? 1 : 211) {
        const BigInteger power = BigInteger::Pow(10, exponent);
        // The last value is all nines with as many digits as the power: for 100 it is 9 * 100 + 99
        // = 999. Together with power - 1, which is one digit shorter, it puts a value on each side
        // of both steps in the digit count.
        values.insert(values.end(), {power - 1, power, power + 1, power * 9 + (power - 1)});
    }
    // 20 is more digits than the short values have. For 999 the head must then be the whole number
    // without padding, as substr gives it.
    const std::size_t counts[] = {1, 6, 20};
    for (const BigInteger& value : values) {
        for (const BigInteger& signed_ : {value, -value}) {
            std::string whole = signed_.ToString();
            // The head describes the magnitude: the minus sign is neither among the digits nor in
            // digitCount, so it is taken off the text before comparing.
            if (whole.front() == '-') whole.erase(0, 1);
            for (const std::size_t count : counts) {
                const BigInteger::DecimalHead head = signed_.LeadingDigits(count);
                // ASSERT ends the test at the first mismatch; with this many values and counts, a
                // broken estimate would otherwise flood the output.
                ASSERT_EQ(head.digitCount, whole.size()) << signed_ << " count " << count;
                ASSERT_EQ(head.digits, whole.substr(0, count)) << signed_ << " count " << count;
            }
        }
    }
}

TEST(BigIntegerValue, CopiesAreIndependentAndMovedFromValuesStayUsable) {
    const BigInteger original = BigInteger::Parse("123456789012345678901234567890");

    BigInteger copy = original;
    copy += 1;
    EXPECT_EQ(original.ToString(), "123456789012345678901234567890");
    EXPECT_EQ(copy.ToString(), "123456789012345678901234567891");

    BigInteger source = original;
    BigInteger moved = std::move(source);
    EXPECT_EQ(moved, original);
    source = 5;  // a moved-from value can be assigned and read again
    EXPECT_EQ(source, 5);

    BigInteger target = 9;
    target = std::move(moved);
    EXPECT_EQ(target, original);
    // This target was moved from just above, so assigning a computed result to it must work like
    // assigning to a fresh value.
    moved = original * 2;
    EXPECT_EQ(moved.ToString(), "246913578024691357802469135780");

    BigInteger self = original;
    // Reaches the same object under a second name. Assigning it to itself must keep the value, and
    // adding it to itself must give the double even though the operand changes while the sum is
    // written.
    const BigInteger& alias = self;
    self = alias;
    EXPECT_EQ(self, original);
    self += alias;
    EXPECT_EQ(self, original * 2);

    using std::swap;
    // Before the swap self holds the doubled value and target the original, so the two checks show
    // that both sides changed over.
    swap(self, target);
    EXPECT_EQ(self, original);
    EXPECT_EQ(target, original * 2);
}

TEST(BigIntegerErrors, AllDeriveFromOneBaseWithAMessage) {
    const std::vector<std::pair<const char*, std::function<void()>>> failures = {
        {"format", [] { BigInteger::Parse("x"); }},
        {"divide by zero", [] { (void)(BigInteger(1) / 0); }},
        {"range", [] { BigInteger::Pow(2, -1); }},
        {"power too large", [] { BigInteger::Pow(13, std::numeric_limits<std::int32_t>::max()); }},
        {"overflow", [] { BigInteger::Pow(2, 64).ToInt64(); }},
    };
    for (const auto& [name, fail] : failures) {
        // Catching by the base type is the point: an exception outside that family would escape
        // the handler and fail the test. ADD_FAILURE notes a missing throw and lets the loop go
        // on, where FAIL would return from the test and skip the remaining entries.
        try {
            fail();
            ADD_FAILURE() << name << ": nothing thrown";
        } catch (const BigIntegerError& error) {
            EXPECT_GT(std::string_view(error.what()).size(), 10u) << name;
        }
    }
}

}  // namespace
}  // namespace engine
