/*
 * Implements BigInteger's arithmetic with a cpp_int that lives inside each object's own byte
 * array. Each constructor places a number there, the operations reach it through Backend::Of, and
 * the destructor ends it. Binary operators with const operands build their result in a fresh
 * number through Make, while those given a temporary on the left work in its storage through
 * Reuse. Division and remainder check the divisor before they touch a number. Decimal text goes in
 * and out in chunks of 19 digits, each handled as a plain 64-bit integer.
 */
#include "engine/bignum/BigInteger.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <bit>
#include <memory>
#include <new>
#include <string>
#include <utility>

// The Boost.Multiprecision backend (cpp_int, header-only): the browser build's, where GMP does
// not build. Everything that knows the library is in this file; the rules around it are in
// BigInteger.cpp.

namespace engine {

namespace {

using Number = boost::multiprecision::cpp_int;

}  // namespace

// Nested in BigInteger and its friend, so it can see the private storage and its size constants.
// The free operators below are friends of BigInteger and reach the number by the same way.
struct BigInteger::Backend {
    // Placement new does not check the room it is given: a cpp_int larger than the array would
    // overwrite whatever follows the object. A build whose sizes disagree stops here instead.
    static_assert(sizeof(Number) <= kStorageBytes && alignof(Number) <= kStorageAlign,
                  "BigInteger's storage is too small for cpp_int on this platform");

    // Valid only between construction and destruction, when a Number really lives in the bytes.
    // The array is declared as unsigned char, so launder is needed to reach the object that
    // placement new created in it.
    static Number& Of(BigInteger& value) noexcept {
        return *std::launder(reinterpret_cast<Number*>(value.storage));
    }
    static const Number& Of(const BigInteger& value) noexcept {
        return *std::launder(reinterpret_cast<const Number*>(value.storage));
    }

    // cpp_int keeps small values in place: a fresh zero allocates nothing.
    static void PlaceZero(BigInteger& value) noexcept { new (value.storage) Number(); }

    // Evaluates op(result) into a fresh number; with Boost's expression templates `result = a
    // + b` is computed straight into result, without a temporary.
    template <typename Op>
    static BigInteger Make(Op op) {
        // Starts as zero and is only written by op, so the operands stay unchanged. When op
        // throws, the half-made result is destroyed on the way out.
        BigInteger result;
        op(Of(result));
        return result;
    }

    // Runs op(value) in place and hands the storage on.
    template <typename Op>
    static BigInteger Reuse(BigInteger&& value, Op op) {
        // The return goes through the move constructor, which swaps with a fresh zero: after
        // std::move(a) + b the variable a holds 0. In a * b + c the product is such a temporary,
        // and c is added into its limbs.
        op(Of(value));
        return std::move(value);
    }
};

namespace {

// Boost takes its built-in operands as long long; int64_t is long on this platform.
long long Wide(std::int64_t value) {
    return static_cast<long long>(value);
}

// Only the sign of Boost's comparison result counts, not its size, so any negative number means
// less and any positive one greater.
std::strong_ordering FromCompare(int comparison) {
    return comparison < 0   ? std::strong_ordering::less
           : comparison > 0 ? std::strong_ordering::greater
                            : std::strong_ordering::equal;
}

// 10^19 is the largest power of ten that fits one 64-bit limb.
constexpr std::size_t kChunkDigits = 19;

// Takes at most 19 digits: 9999999999999999999 is still below 2^64 (about 1.8 * 10^19), while 20
// digits could wrap round unnoticed. Leading zeros add nothing, so "007" gives 7.
std::uint64_t ChunkValue(std::string_view digits) {
    std::uint64_t value = 0;
    for (char c : digits) {
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

// The exponent may be at most 19, for the same reason: 10^20 no longer fits 64 bits.
std::uint64_t PowerOfTen(std::size_t exponent) {
    std::uint64_t value = 1;
    for (std::size_t i = 0; i < exponent; ++i) {
        value *= 10;
    }
    return value;
}

// The decimal text of `value` into `text`, 19 digits at a time: Boost's own writer goes through
// the standard streams and their locales, which made a sixth of the browser's download.
void WriteDecimal(const Number& value, std::string& text) {
    text.clear();
    // Zero needs its own case, as the loop below would make no pass and leave the text empty.
    if (value.is_zero()) {
        text.push_back('0');
        return;
    }
    const Number base = PowerOfTen(kChunkDigits);
    // A copy, since the loop uses it up, and of the magnitude: a remainder takes the sign of its
    // dividend, and a negative chunk could not be turned into unsigned digits.
    Number rest = boost::multiprecision::abs(value);
    Number quotient;
    Number chunk;
    // Least significant chunk first, each chunk's digits backwards; turned round at the end.
    while (!rest.is_zero()) {
        boost::multiprecision::divide_qr(rest, base, quotient, chunk);
        // Swapping makes the quotient the new rest without copying limbs. It has to come before
        // the digit loop, where a zero rest means that this is the topmost chunk.
        rest.swap(quotient);
        std::uint64_t digits = chunk.convert_to<std::uint64_t>();
        // Lower chunks are padded to 19 digits and the topmost one is not. For 10^19 + 5 the first
        // chunk is 5 with a rest of 1, giving '5' and 18 zeros; the second is 1 with a rest of 0,
        // giving only '1'. Without the padding the text would read "15".
        for (std::size_t i = 0; i < kChunkDigits && (digits != 0 || !rest.is_zero()); ++i) {
            text.push_back(static_cast<char>('0' + digits % 10));
            digits /= 10;
        }
    }
    // Appended last so that the reversal puts it in front.
    if (value.sign() < 0) {
        text.push_back('-');
    }
    std::reverse(text.begin(), text.end());
}

}  // namespace

// The bytes hold no number yet, so one has to be constructed in them; assigning through
// Backend::Of would read uninitialized memory. The other constructors follow the same rule.
BigInteger::BigInteger() noexcept {
    Backend::PlaceZero(*this);
}

BigInteger::BigInteger(std::int64_t value) {
    new (storage) Number(Wide(value));
}

BigInteger::BigInteger(const BigInteger& other) {
    new (storage) Number(Backend::Of(other));
}

BigInteger::BigInteger(BigInteger&& other) noexcept {
    // Swapping with a fresh zero rather than moving: a cpp_int moved out of its heap storage
    // is left without limbs, and reading it then crashes. The other is left a usable zero.
    Backend::PlaceZero(*this);
    Backend::Of(*this).swap(Backend::Of(other));
}

BigInteger& BigInteger::operator=(
    const BigInteger& other) {  // NOLINT(bugprone-unhandled-self-assignment)
    // cpp_int copes with a value assigned to itself.
    Backend::Of(*this) = Backend::Of(other);
    return *this;
}

// Unlike the move constructor, this leaves the other with this object's old value rather than
// zero; its limbs are released when the other is destroyed or overwritten.
BigInteger& BigInteger::operator=(BigInteger&& other) noexcept {
    Backend::Of(*this).swap(Backend::Of(other));
    return *this;
}

// The byte array has no destructor of its own, so heap limbs would leak without this call.
// Moved-from objects still hold a number, so they are destroyed the same way.
BigInteger::~BigInteger() {
    std::destroy_at(&Backend::Of(*this));
}

void swap(BigInteger& a, BigInteger& b) noexcept {
    BigInteger::Backend::Of(a).swap(BigInteger::Backend::Of(b));
}

// Expects digits only, without a sign. The old value is overwritten, so a reused object needs no
// clearing first.
void BigInteger::AssignDigits(std::string_view digits, bool negative) {
    // Boost's own reader would take a leading 0 for octal: the value is built 19 digits at a
    // time instead, the first chunk short so that the others are full.
    Number& self = Backend::Of(*this);
    // Twenty digits give a first chunk of 1: "12345678901234567890" starts as 1, then becomes 1 *
    // 10^19 + 2345678901234567890. With 38 digits the division leaves 0, and the first chunk is a
    // full 19.
    std::size_t first = digits.size() % kChunkDigits;
    if (first == 0) {
        first = kChunkDigits;
    }
    self = ChunkValue(digits.substr(0, first));
    for (std::size_t at = first; at < digits.size(); at += kChunkDigits) {
        self *= PowerOfTen(kChunkDigits);
        self += ChunkValue(digits.substr(at, kChunkDigits));
    }
    if (negative) {
        self = -self;
    }
}

std::uint64_t BigInteger::BitLength() const {
    const auto& backend = Backend::Of(*this).backend();
    // The magnitude's limbs, least significant first; a zero is one zero limb.
    const std::size_t size = backend.size();
    // cpp_int keeps at least one limb, so the index is valid, and it drops leading zero limbs, so
    // a zero on top can only mean the value 0.
    const auto top = backend.limbs()[size - 1];
    if (size == 1 && top == 0) {
        return 0;
    }
    constexpr std::uint64_t kLimbBits = sizeof(top) * 8;
    // Full limbs below the top one, plus the bits used in the top. With 64-bit limbs, 2^64 has two
    // limbs with 1 on top: 64 + 1 = 65 bits. The sign plays no part, so -2^63 counts 64.
    return (size - 1) * kLimbBits + static_cast<std::uint64_t>(std::bit_width(top));
}

// Sets no limit on the result's size: Pow checks that before calling, and LeadingDigits derives
// its exponent from a value that already exists.
BigInteger BigInteger::PowUnchecked(const BigInteger& value, std::uint32_t exponent) {
    return Backend::Make(
        [&](Number& r) { r = boost::multiprecision::pow(Backend::Of(value), exponent); });
}

std::string BigInteger::ToString() const {
    std::string text;
    WriteDecimal(Backend::Of(*this), text);
    return text;
}

void BigInteger::WriteDecimalTo(std::string& text) const {
    WriteDecimal(Backend::Of(*this), text);
}

std::int64_t BigInteger::ToInt64Unchecked() const {
    return static_cast<std::int64_t>(Backend::Of(*this).convert_to<long long>());
}

// Gives -1, 0 or 1. IsZero rests on it, and through that the check for a zero divisor.
int BigInteger::Sign() const {
    return Backend::Of(*this).sign();
}

BigInteger& BigInteger::operator+=(const BigInteger& other) {
    Backend::Of(*this) += Backend::Of(other);
    return *this;
}

BigInteger& BigInteger::operator-=(const BigInteger& other) {
    Backend::Of(*this) -= Backend::Of(other);
    return *this;
}

BigInteger& BigInteger::operator*=(const BigInteger& other) {
    Backend::Of(*this) *= Backend::Of(other);
    return *this;
}

// The check comes before the division, so a throw leaves this value as it was. Quotients truncate:
// -7 / 2 is -3, and the matching remainder is -1.
BigInteger& BigInteger::operator/=(const BigInteger& divisor) {
    BigInteger::CheckDivisor(divisor);
    Backend::Of(*this) /= Backend::Of(divisor);
    return *this;
}

BigInteger& BigInteger::operator%=(const BigInteger& divisor) {
    BigInteger::CheckDivisor(divisor);
    Backend::Of(*this) %= Backend::Of(divisor);
    return *this;
}

BigInteger& BigInteger::operator+=(std::int64_t other) {
    Backend::Of(*this) += Wide(other);
    return *this;
}

// Subtracts directly rather than adding -other, which would overflow for -2^63.
BigInteger& BigInteger::operator-=(std::int64_t other) {
    Backend::Of(*this) -= Wide(other);
    return *this;
}

BigInteger& BigInteger::operator*=(std::int64_t other) {
    Backend::Of(*this) *= Wide(other);
    return *this;
}

BigInteger& BigInteger::operator/=(std::int64_t divisor) {
    BigInteger::CheckDivisor(divisor);
    Backend::Of(*this) /= Wide(divisor);
    return *this;
}

BigInteger& BigInteger::operator%=(std::int64_t divisor) {
    BigInteger::CheckDivisor(divisor);
    Backend::Of(*this) %= Wide(divisor);
    return *this;
}

BigInteger operator+(const BigInteger& a, const BigInteger& b) {
    return BigInteger::Backend::Make(
        [&](Number& r) { r = BigInteger::Backend::Of(a) + BigInteger::Backend::Of(b); });
}
BigInteger operator+(BigInteger&& a, const BigInteger& b) {
    return BigInteger::Backend::Reuse(std::move(a),
                                      [&](Number& r) { r += BigInteger::Backend::Of(b); });
}
BigInteger operator+(const BigInteger& a, std::int64_t b) {
    return BigInteger::Backend::Make([&](Number& r) { r = BigInteger::Backend::Of(a) + Wide(b); });
}
BigInteger operator+(BigInteger&& a, std::int64_t b) {
    return BigInteger::Backend::Reuse(std::move(a), [&](Number& r) { r += Wide(b); });
}
BigInteger operator+(std::int64_t a, const BigInteger& b) {
    return BigInteger::Backend::Make([&](Number& r) { r = Wide(a) + BigInteger::Backend::Of(b); });
}

BigInteger operator-(const BigInteger& a, const BigInteger& b) {
    return BigInteger::Backend::Make(
        [&](Number& r) { r = BigInteger::Backend::Of(a) - BigInteger::Backend::Of(b); });
}
BigInteger operator-(BigInteger&& a, const BigInteger& b) {
    return BigInteger::Backend::Reuse(std::move(a),
                                      [&](Number& r) { r -= BigInteger::Backend::Of(b); });
}
BigInteger operator-(const BigInteger& a, std::int64_t b) {
    return BigInteger::Backend::Make([&](Number& r) { r = BigInteger::Backend::Of(a) - Wide(b); });
}
BigInteger operator-(BigInteger&& a, std::int64_t b) {
    return BigInteger::Backend::Reuse(std::move(a), [&](Number& r) { r -= Wide(b); });
}
// The integer is on the left, so the operands cannot simply be swapped as in a sum.
BigInteger operator-(std::int64_t a, const BigInteger& b) {
    return BigInteger::Backend::Make([&](Number& r) { r = Wide(a) - BigInteger::Backend::Of(b); });
}

BigInteger operator*(const BigInteger& a, const BigInteger& b) {
    return BigInteger::Backend::Make(
        [&](Number& r) { r = BigInteger::Backend::Of(a) * BigInteger::Backend::Of(b); });
}
BigInteger operator*(BigInteger&& a, const BigInteger& b) {
    return BigInteger::Backend::Reuse(std::move(a),
                                      [&](Number& r) { r *= BigInteger::Backend::Of(b); });
}
BigInteger operator*(const BigInteger& a, std::int64_t b) {
    return BigInteger::Backend::Make([&](Number& r) { r = BigInteger::Backend::Of(a) * Wide(b); });
}
BigInteger operator*(BigInteger&& a, std::int64_t b) {
    return BigInteger::Backend::Reuse(std::move(a), [&](Number& r) { r *= Wide(b); });
}
BigInteger operator*(std::int64_t a, const BigInteger& b) {
    return BigInteger::Backend::Make([&](Number& r) { r = Wide(a) * BigInteger::Backend::Of(b); });
}

BigInteger operator/(const BigInteger& a, const BigInteger& b) {
    BigInteger::CheckDivisor(b);
    return BigInteger::Backend::Make(
        [&](Number& r) { r = BigInteger::Backend::Of(a) / BigInteger::Backend::Of(b); });
}
// Checked before Reuse, so a zero divisor throws while a still holds its value.
BigInteger operator/(BigInteger&& a, const BigInteger& b) {
    BigInteger::CheckDivisor(b);
    return BigInteger::Backend::Reuse(std::move(a),
                                      [&](Number& r) { r /= BigInteger::Backend::Of(b); });
}
BigInteger operator/(const BigInteger& a, std::int64_t b) {
    BigInteger::CheckDivisor(b);
    return BigInteger::Backend::Make([&](Number& r) { r = BigInteger::Backend::Of(a) / Wide(b); });
}
BigInteger operator/(BigInteger&& a, std::int64_t b) {
    BigInteger::CheckDivisor(b);
    return BigInteger::Backend::Reuse(std::move(a), [&](Number& r) { r /= Wide(b); });
}

BigInteger operator%(const BigInteger& a, const BigInteger& b) {
    BigInteger::CheckDivisor(b);
    return BigInteger::Backend::Make(
        [&](Number& r) { r = BigInteger::Backend::Of(a) % BigInteger::Backend::Of(b); });
}
BigInteger operator%(BigInteger&& a, const BigInteger& b) {
    BigInteger::CheckDivisor(b);
    return BigInteger::Backend::Reuse(std::move(a),
                                      [&](Number& r) { r %= BigInteger::Backend::Of(b); });
}
BigInteger operator%(const BigInteger& a, std::int64_t b) {
    BigInteger::CheckDivisor(b);
    return BigInteger::Backend::Make([&](Number& r) { r = BigInteger::Backend::Of(a) % Wide(b); });
}
BigInteger operator%(BigInteger&& a, std::int64_t b) {
    BigInteger::CheckDivisor(b);
    return BigInteger::Backend::Reuse(std::move(a), [&](Number& r) { r %= Wide(b); });
}

BigInteger operator-(const BigInteger& value) {
    return BigInteger::Backend::Make([&](Number& r) { r = -BigInteger::Backend::Of(value); });
}
// Flips the sign in place, and zero stays plain zero. In LeadingDigits, quotient =
// -std::move(quotient) moves the limbs out into the result and the assignment swaps them back, so
// no digits are copied.
BigInteger operator-(BigInteger&& value) {
    return BigInteger::Backend::Reuse(std::move(value), [](Number& r) { r.backend().negate(); });
}

bool operator==(const BigInteger& a, const BigInteger& b) {
    return BigInteger::Backend::Of(a) == BigInteger::Backend::Of(b);
}

// FitsInt64 uses this to single out -2^63, the one 64-bit magnitude that fits.
bool operator==(const BigInteger& a, std::int64_t b) {
    return BigInteger::Backend::Of(a) == Wide(b);
}

// The language derives <, <=, > and >= from this, but not ==, which is why equality is defined
// separately above.
std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
    return FromCompare(BigInteger::Backend::Of(a).compare(BigInteger::Backend::Of(b)));
}

std::strong_ordering operator<=>(const BigInteger& a, std::int64_t b) {
    return FromCompare(BigInteger::Backend::Of(a).compare(Wide(b)));
}

}  // namespace engine
