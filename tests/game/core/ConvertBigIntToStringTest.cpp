#include "game/core/ConvertBigIntToString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "game/core/OtherExtantions.h"

namespace game {
namespace {

using engine::BigInteger;

BigInteger TenTo(int exponent) {
    return BigInteger::Pow(10, exponent);
}

struct NumberTextCase {
    BigInteger value;
    std::string_view longText;
    std::string_view shortText;
};

void PrintTo(const NumberTextCase& c, std::ostream* out) {
    *out << c.value;
}

const NumberTextCase kNumberTextCases[] = {
    {0, "0", "0"},
    {999, "999", "999"},
    {1000, "1,000", "1K"},
    {1099, "1,099", "1K"},
    {1234, "1,234", "1.2K"},
    {1999, "1,999", "1.9K"},
    {12345, "12,345", "12K"},
    {123456, "123,456", "123K"},
    {1000000, "1,000K", "1M"},
    {1234567, "1,234K", "1.2M"},
    {123456789, "123,456K", "123M"},
    {TenTo(9), "1,000M", "1B"},
    {TenTo(15), "1,000T", "1aa"},
    {TenTo(18), "1,000aa", "1bb"},
    {TenTo(93), "1,000zz", "1"},  // stage 31 has no suffix
    {TenTo(96), "1,000", "1"},
    // Digits past those shown are dropped, never carried into them.
    {999999, "999,999", "999K"},
    {9999999, "9,999K", "9.9M"},
    {12345678901, "12,345M", "12B"},
    {TenTo(93) - 1, "999,999yy", "999zz"},
    // Long amounts are read from their leading digits only; past the signs there is none.
    {TenTo(299) * 4321 + 1, "432,100", "432"},
    {TenTo(2999) * 7 - 1, "699,999", "699"},
    {TenTo(88) * 12345, "123,450yy", "123zz"},
    {-(TenTo(3000) - 1), "-999,999", "-999"},
    // Negative amounts: a minus, then the text of the magnitude.
    {-7, "-7", "-7"},
    {-999, "-999", "-999"},
    {-1234, "-1,234", "-1.2K"},
    {-1234567, "-1,234K", "-1.2M"},
    {-TenTo(15), "-1,000T", "-1aa"},
};

class NumberText : public ::testing::TestWithParam<NumberTextCase> {};

TEST_P(NumberText, LongFormShowsFourToSixDigitsAndTheSuffix) {
    EXPECT_EQ(ConvertBigIntToString::ToLongString(GetParam().value), GetParam().longText);
}

TEST_P(NumberText, ShortFormShowsOneToThreeDigitsAndTheSuffix) {
    EXPECT_EQ(ConvertBigIntToString::ToShortString(GetParam().value), GetParam().shortText);
}

INSTANTIATE_TEST_SUITE_P(Amounts, NumberText, ::testing::ValuesIn(kNumberTextCases));

TEST(StringSign, StagesOneToThirtyHaveSuffixesAndOthersNone) {
    const std::pair<int, std::string_view> edges[] = {
        {std::numeric_limits<int>::min(), ""},
        {-1, ""},
        {0, ""},
        {1, "K"},
        {2, "M"},
        {3, "B"},
        {4, "T"},
        {5, "aa"},
        {30, "zz"},
        {31, ""},
        {std::numeric_limits<int>::max(), ""},
    };
    for (const auto& [stage, sign] : edges) {
        EXPECT_EQ(ConvertBigIntToString::GetStringSign(stage), sign) << "stage " << stage;
    }
}

TEST(StringSign, LetterStagesRunThroughTheAlphabetInPairs) {
    for (int stage = 5; stage <= 30; ++stage) {
        const char letter = static_cast<char>('a' + (stage - 5));
        EXPECT_EQ(ConvertBigIntToString::GetStringSign(stage), std::string(2, letter))
            << "stage " << stage;
    }
}

struct DurationCase {
    std::int64_t seconds;
    std::string_view text;
};

void PrintTo(const DurationCase& c, std::ostream* out) {
    *out << c.seconds << " s";
}

const DurationCase kDurationCases[] = {
    {0, "(00 s )"},
    {5, "(05 s )"},
    {60, "(01 m 00 s )"},
    {3599, "(59 m 59 s )"},
    {3600, "(01 h 00 s )"},
    {3661, "(01 h 01 m 01 s )"},
    {86400, "(1 d 00 s )"},
    {90061, "(1 d 01 h 01 m 01 s )"},
    {1000000, "(11 d 13 h 46 m 40 s )"},
    // A zero part between shown parts is left out too.
    {59, "(59 s )"},
    {86399, "(23 h 59 m 59 s )"},
    {86460, "(1 d 01 m 00 s )"},
    {90000, "(1 d 01 h 00 s )"},
    {std::numeric_limits<std::int64_t>::max(), "(106751991167300 d 15 h 30 m 07 s )"},
    // Negative durations: the minus inside the bracket, then the magnitude's parts.
    {-5, "(-05 s )"},
    {-65, "(-01 m 05 s )"},
    {std::numeric_limits<std::int64_t>::min(), "(-106751991167300 d 15 h 30 m 08 s )"},
};

class DurationText : public ::testing::TestWithParam<DurationCase> {};

TEST_P(DurationText, WritesDaysHoursMinutesAndSeconds) {
    EXPECT_EQ(ConvertBigIntToString::ConvertSecondsToDMHS(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Seconds, DurationText, ::testing::ValuesIn(kDurationCases));

struct RemapCase {
    float from, fromMin, fromMax, toMin, toMax;
    float expected;
};

void PrintTo(const RemapCase& c, std::ostream* out) {
    *out << c.from << " from [" << c.fromMin << ", " << c.fromMax << "] to [" << c.toMin << ", "
         << c.toMax << "]";
}

const RemapCase kRemapCases[] = {
    {5.0f, 0.0f, 10.0f, 0.0f, 100.0f, 50.0f},
    {0.0f, 0.0f, 10.0f, 20.0f, 30.0f, 20.0f},
    {10.0f, 0.0f, 10.0f, 20.0f, 30.0f, 30.0f},
    {3.0f, 2.0f, 4.0f, -1.0f, 1.0f, 0.0f},
    {2.5f, 0.0f, 10.0f, 100.0f, 0.0f, 75.0f},  // a falling target range
    {0.25f, 1.0f, 0.0f, 0.0f, 8.0f, 6.0f},     // a falling source range
    // No clamping: outside the source range lands outside the target range.
    {15.0f, 0.0f, 10.0f, 0.0f, 100.0f, 150.0f},
    {-5.0f, 0.0f, 10.0f, 0.0f, 100.0f, -50.0f},
    // Single precision in the written order. Doing it in double, multiplying before dividing,
    // or fusing the last multiply and add each gives a different last bit here.
    {0.1f, 0.0f, 0.3f, 0.1f, 10.5f, 0x1.c88884p+1f},
    {0.1f, 0.0f, 0.6f, 0.3f, 7.0f, 0x1.6aaaa8p+0f},
};

class Remap : public ::testing::TestWithParam<RemapCase> {};

TEST_P(Remap, MapsLinearlyWithoutClamping) {
    const RemapCase& c = GetParam();
    EXPECT_EQ(OtherExtantions::Remap(c.from, c.fromMin, c.fromMax, c.toMin, c.toMax), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Ranges, Remap, ::testing::ValuesIn(kRemapCases));

TEST(RemapDegenerate, EqualSourceBoundsGiveNoNumberInsteadOfCrashing) {
    EXPECT_TRUE(std::isinf(OtherExtantions::Remap(1.0f, 0.0f, 0.0f, 0.0f, 1.0f)));
    EXPECT_TRUE(std::isnan(OtherExtantions::Remap(0.0f, 0.0f, 0.0f, 0.0f, 1.0f)));
}

}  // namespace
}  // namespace game
