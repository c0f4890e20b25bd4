#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Every failure of a BigInteger operation; catch this one to catch them all.
class BigIntegerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text that is not an optionally signed run of decimal digits.
class BigIntegerFormatError : public BigIntegerError {
public:
    using BigIntegerError::BigIntegerError;
};

class BigIntegerDivideByZeroError : public BigIntegerError {
public:
    using BigIntegerError::BigIntegerError;
};

// An argument outside what the operation accepts (a negative exponent, a power too large).
class BigIntegerRangeError : public BigIntegerError {
public:
    using BigIntegerError::BigIntegerError;
};

// A value too large for the requested fixed-size type.
class BigIntegerOverflowError : public BigIntegerError {
public:
    using BigIntegerError::BigIntegerError;
};

// A signed whole number of any size, held by value. Division and remainder truncate toward
// zero (the remainder takes the sign of the dividend).
//
// The arbitrary-precision library is an implementation detail of one file in backends/ (GMP,
// or Boost's cpp_int where GMP does not build): nothing of it shows here, so game code never
// includes it. The rules around the arithmetic (the decimal grammar, the errors, the limit of
// Pow) are shared code in BigInteger.cpp, so both backends answer alike.
class BigInteger {
public:
    // The bound on the results Pow computes, in bits: 2^22, about 1.26 million decimal digits
    // or 512 KiB. Past GMP's own limit it aborts the process, and long before that a power
    // costs seconds (cpp_int's quadratic division makes even using one slow); at this bound
    // either library computes one in well under a second. No amount of the game comes near.
    static constexpr std::uint64_t kMaxPowBits = std::uint64_t{1} << 22;

    BigInteger() noexcept;
    BigInteger(std::int64_t value);
    // Refused so that 2.5 cannot quietly become 2.
    template <std::floating_point F>
    BigInteger(F) = delete;
    BigInteger(const BigInteger& other);
    BigInteger(BigInteger&& other) noexcept;
    BigInteger& operator=(const BigInteger& other);
    BigInteger& operator=(BigInteger&& other) noexcept;
    ~BigInteger();

    // Accepts blanks (space, \t, \n, \r, \v, \f) around the number, at most one leading '+' or
    // '-', then one or more ASCII digits, and nothing else. Leading zeros are decimal, not octal.
    // Throws BigIntegerFormatError for anything else.
    static BigInteger Parse(std::string_view text);
    // The same rules as Parse; on failure returns false and sets out to 0.
    static bool TryParse(std::string_view text, BigInteger& out);
    // The same rules as Parse; unreadable text (a damaged save value) reads as 0.
    static BigInteger ParseOrZero(std::string_view text);

    // Pow(x, 0) is 1, also for x = 0. Throws BigIntegerRangeError for a negative exponent, and
    // when exponent * (bits of |value|) exceeds kMaxPowBits: that bound is at most twice the
    // result's true size and is checked before any work. 0, 1 and -1 have no limit.
    static BigInteger Pow(const BigInteger& value, std::int32_t exponent);

    // Plain decimal, '-' only for a negative value. Costs a full base conversion: callers that
    // show a value every frame should keep the text until the value changes.
    std::string ToString() const;
    // The same text written over `text`, reusing its storage: a caller that saves a value
    // every second keeps one buffer and allocates only when the number outgrows it.
    void WriteDecimalTo(std::string& text) const;
    // The first `count` decimal digits of |value| (all of them when it has fewer) and how many
    // digits it has; 0 has the one digit "0". Far cheaper than ToString on a long number (one
    // division with a short quotient), so texts that show a few digits and a magnitude sign
    // should use it.
    struct DecimalHead {
        std::string digits;
        std::uint64_t digitCount = 0;
    };
    DecimalHead LeadingDigits(std::size_t count) const;
    bool FitsInt64() const;
    // Throws BigIntegerOverflowError when the value does not fit.
    std::int64_t ToInt64() const;
    // The double nearest to the decimal value; beyond the double range gives +/-infinity.
    double ToDouble() const;

    int Sign() const;
    bool IsZero() const { return Sign() == 0; }

    BigInteger& operator+=(const BigInteger& other);
    BigInteger& operator-=(const BigInteger& other);
    BigInteger& operator*=(const BigInteger& other);
    BigInteger& operator/=(const BigInteger& divisor);
    BigInteger& operator%=(const BigInteger& divisor);
    BigInteger& operator+=(std::int64_t other);
    BigInteger& operator-=(std::int64_t other);
    BigInteger& operator*=(std::int64_t other);
    BigInteger& operator/=(std::int64_t divisor);
    BigInteger& operator%=(std::int64_t divisor);

    // The && overloads reuse a temporary's storage, so chains like a * b + c allocate once.
    friend BigInteger operator+(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator+(BigInteger&& a, const BigInteger& b);
    friend BigInteger operator+(const BigInteger& a, std::int64_t b);
    friend BigInteger operator+(BigInteger&& a, std::int64_t b);
    friend BigInteger operator+(std::int64_t a, const BigInteger& b);

    friend BigInteger operator-(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator-(BigInteger&& a, const BigInteger& b);
    friend BigInteger operator-(const BigInteger& a, std::int64_t b);
    friend BigInteger operator-(BigInteger&& a, std::int64_t b);
    friend BigInteger operator-(std::int64_t a, const BigInteger& b);

    friend BigInteger operator*(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator*(BigInteger&& a, const BigInteger& b);
    friend BigInteger operator*(const BigInteger& a, std::int64_t b);
    friend BigInteger operator*(BigInteger&& a, std::int64_t b);
    friend BigInteger operator*(std::int64_t a, const BigInteger& b);

    // Division and remainder throw BigIntegerDivideByZeroError for a zero divisor.
    friend BigInteger operator/(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator/(BigInteger&& a, const BigInteger& b);
    friend BigInteger operator/(const BigInteger& a, std::int64_t b);
    friend BigInteger operator/(BigInteger&& a, std::int64_t b);

    friend BigInteger operator%(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator%(BigInteger&& a, const BigInteger& b);
    friend BigInteger operator%(const BigInteger& a, std::int64_t b);
    friend BigInteger operator%(BigInteger&& a, std::int64_t b);

    friend BigInteger operator-(const BigInteger& value);
    friend BigInteger operator-(BigInteger&& value);

    friend bool operator==(const BigInteger& a, const BigInteger& b);
    friend bool operator==(const BigInteger& a, std::int64_t b);
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b);
    friend std::strong_ordering operator<=>(const BigInteger& a, std::int64_t b);

    friend void swap(BigInteger& a, BigInteger& b) noexcept;

private:
    // What each backend file provides; BigInteger.cpp builds the public rules on them.
    // Sets the value from a run of ASCII digits already checked by the grammar.
    void AssignDigits(std::string_view digits, bool negative);
    // The number of bits of the magnitude; 0 for zero.
    std::uint64_t BitLength() const;
    static BigInteger PowUnchecked(const BigInteger& value, std::uint32_t exponent);
    // Only for a value that FitsInt64.
    std::int64_t ToInt64Unchecked() const;
    [[noreturn]] static void ThrowDivideByZero();
    // Each library fails its own way on a zero divisor (GMP aborts, cpp_int throws its own
    // error), so every backend checks first and throws the documented one.
    static void CheckDivisor(const BigInteger& divisor) {
        if (divisor.IsZero()) ThrowDivideByZero();
    }
    static void CheckDivisor(std::int64_t divisor) {
        if (divisor == 0) ThrowDivideByZero();
    }

    // The backend's number is kept in place rather than behind a pointer of its own, so a
    // BigInteger costs no allocation until it holds a value and moves are a few word copies.
    // The backend file owns the layout and checks at compile time that it fits. The build sets
    // MT_BIGNUM_CPP_INT for every user of a cpp_int build, so all agree on the size.
    struct Backend;
    friend struct Backend;
#if defined(MT_BIGNUM_CPP_INT)
    static constexpr std::size_t kStorageBytes = 32;
    static constexpr std::size_t kStorageAlign = 16;
#else
    static constexpr std::size_t kStorageBytes = 16;
    static constexpr std::size_t kStorageAlign = 8;
#endif
    alignas(kStorageAlign) unsigned char storage[kStorageBytes];
};

std::ostream& operator<<(std::ostream& out, const BigInteger& value);

}  // namespace engine
