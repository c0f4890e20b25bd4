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

// An argument outside what the operation accepts (a negative exponent).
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
// The arbitrary-precision library is an implementation detail of BigInteger.cpp: nothing of it
// shows here, so game code never includes it and a build without it only swaps that file.
class BigInteger {
public:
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

    // Throws BigIntegerRangeError for a negative exponent; Pow(x, 0) is 1, also for x = 0.
    static BigInteger Pow(const BigInteger& value, std::int32_t exponent);

    // Plain decimal, '-' only for a negative value. Costs a full base conversion: callers that
    // show a value every frame should keep the text until the value changes.
    std::string ToString() const;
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
    // The backend's number is kept in place rather than behind a pointer of its own, so a
    // BigInteger costs no allocation until it holds a value and moves are a few word copies.
    // BigInteger.cpp owns the layout and checks at compile time that it fits.
    struct Backend;
    friend struct Backend;
    static constexpr std::size_t kStorageBytes = 16;
    alignas(8) unsigned char storage[kStorageBytes];
};

std::ostream& operator<<(std::ostream& out, const BigInteger& value);

}  // namespace engine
