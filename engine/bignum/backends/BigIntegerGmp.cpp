/*
 * Implements BigInteger's construction, arithmetic, comparison and conversion as GMP calls on an
 * mpz struct living in the object's own storage. A constructor makes that struct a valid number, a
 * moved-from object stays one, and the destructor clears it. Binary operators pass a GMP function,
 * or a 64-bit helper of the same (result, a, b) shape, to Backend::Make for a fresh result or to
 * Backend::Reuse to work in an expiring operand. The 64-bit helpers use GMP's unsigned long calls
 * when the operand's magnitude fits and a temporary number when it does not. Division and
 * remainder operators call CheckDivisor before GMP sees the divisor.
 */
#include "engine/bignum/BigInteger.h"

#include <gmp.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <ostream>
#include <type_traits>
#include <utility>

// The GMP backend: the native build's. Everything that knows the library is in this file; the
// rules around it are in BigInteger.cpp.

namespace engine {

struct BigInteger::Backend {
    static_assert(sizeof(__mpz_struct) <= kStorageBytes && alignof(__mpz_struct) <= kStorageAlign,
                  "BigInteger's storage is too small for GMP's number on this platform");

    static mpz_ptr Of(BigInteger& value) noexcept {
        // The struct was created in raw storage by placement new, so launder is needed to get a
        // usable pointer to it. Valid only once a constructor has placed the struct.
        return std::launder(reinterpret_cast<mpz_ptr>(value.storage));
    }
    static mpz_srcptr Of(const BigInteger& value) noexcept {
        return std::launder(reinterpret_cast<mpz_srcptr>(value.storage));
    }
    // Placement of the (trivial) struct; mpz_init then fills it without allocating.
    static mpz_ptr Place(BigInteger& value) noexcept { return new (value.storage) __mpz_struct; }

    // Turns a BigInteger operand into its GMP pointer and passes any other operand through, so
    // Make and Reuse serve both mpz functions and the int64 helpers.
    template <typename Operand>
    static decltype(auto) Arg(const Operand& operand) noexcept {
        if constexpr (std::is_same_v<Operand, BigInteger>) {
            return Of(operand);
        } else {
            return operand;
        }
    }

    // Runs op(result, operands...) into a fresh number: one allocation, sized by GMP.
    template <typename Op, typename... Operands>
    static BigInteger Make(Op op, const Operands&... operands) {
        BigInteger result;
        // GMP writes only into initialised numbers; the default constructor has already made
        // result a valid zero.
        op(Of(result), Arg(operands)...);
        return result;
    }

    // Runs op(value, value, operand) in place and hands the storage on.
    template <typename Op, typename Operand>
    static BigInteger Reuse(BigInteger&& value, Op op, const Operand& operand) {
        // GMP lets the result be the same number as an input, so this also holds when operand is
        // value itself, as in std::move(a) + a.
        op(Of(value), Of(value), Arg(operand));
        // The move constructor takes the limbs into the returned number and leaves the argument a
        // valid zero.
        return std::move(value);
    }
};

namespace {

// GMP's small-operand calls take a long; where long is narrower than 64 bits the rarer
// large operands go through a temporary number instead.
constexpr bool kLongHoldsInt64 = sizeof(long) >= sizeof(std::int64_t);

// Negates after the conversion to unsigned, where wraparound is defined: -5 becomes 2^64 - 5, and
// 0 minus that is 5. The lowest int64 gives 2^63, which a signed negation could not hold.
constexpr std::uint64_t Magnitude(std::int64_t value) {
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// With a 32-bit long the limit is 4294967295, so 5000000000 does not fit; with a 64-bit long every
// magnitude does.
constexpr bool FitsULong(std::uint64_t magnitude) {
    return kLongHoldsInt64 || magnitude <= std::numeric_limits<unsigned long>::max();
}

// The target must already be initialised, since both branches overwrite an existing number.
void SetInt64(mpz_ptr target, std::int64_t value) {
    if constexpr (kLongHoldsInt64) {
        mpz_set_si(target, static_cast<long>(value));
    } else {
        const std::uint64_t magnitude = Magnitude(value);
        // Imports one 8-byte word in native byte order. The import carries no sign, so a negative
        // value is negated afterwards.
        mpz_import(target, 1, -1, sizeof magnitude, 0, 0, &magnitude);
        if (value < 0) {
            mpz_neg(target, target);
        }
    }
}

// Applies a full-size GMP operation with a 64-bit operand that does not fit a long.
template <typename Op>
void WithTemporary(Op op, mpz_ptr result, mpz_srcptr a, std::int64_t b) {
    mpz_t temporary;
    mpz_init(temporary);
    SetInt64(temporary, b);
    op(result, a, temporary);
    mpz_clear(temporary);
}

// Adding a negative number becomes subtracting its magnitude: a + (-5) runs as a - 5, because the
// _ui calls take no sign.
void AddInt64(mpz_ptr result, mpz_srcptr a, std::int64_t b) {
    const std::uint64_t magnitude = Magnitude(b);
    if (!FitsULong(magnitude)) {
        WithTemporary(mpz_add, result, a, b);
    } else if (b >= 0) {
        mpz_add_ui(result, a, static_cast<unsigned long>(magnitude));
    } else {
        mpz_sub_ui(result, a, static_cast<unsigned long>(magnitude));
    }
}

// Mirror image of AddInt64: a - (-5) runs as a + 5.
void SubInt64(mpz_ptr result, mpz_srcptr a, std::int64_t b) {
    const std::uint64_t magnitude = Magnitude(b);
    if (!FitsULong(magnitude)) {
        WithTemporary(mpz_sub, result, a, b);
    } else if (b >= 0) {
        mpz_sub_ui(result, a, static_cast<unsigned long>(magnitude));
    } else {
        mpz_add_ui(result, a, static_cast<unsigned long>(magnitude));
    }
}

// a - b with the 64-bit number on the left.
void Int64Sub(mpz_ptr result, std::int64_t a, mpz_srcptr b) {
    // Computes b - a and flips the sign, so the integer can stay the right-hand operand: 3 - 10 is
    // found as 10 - 3 = 7, then -7.
    SubInt64(result, b, a);
    mpz_neg(result, result);
}

// a * b or a / b (truncated) through GMP's unsigned-long call when |b| fits one: the sign of
// the result follows the sign of b, so the magnitude is used and the result negated after.
template <auto FullOp, auto SmallOp>
void SignedInt64Op(mpz_ptr result, mpz_srcptr a, std::int64_t b) {
    const std::uint64_t magnitude = Magnitude(b);
    if (!FitsULong(magnitude)) {
        WithTemporary(FullOp, result, a, b);
        return;
    }
    // Truncation treats both signs alike, so negating afterwards is exact: -7 / -2 runs as -7 / 2
    // = -3, then becomes 3. Rounding down would give -4 and so a wrong 4.
    SmallOp(result, a, static_cast<unsigned long>(magnitude));
    if (b < 0) {
        mpz_neg(result, result);
    }
}

void MulInt64(mpz_ptr result, mpz_srcptr a, std::int64_t b) {
    SignedInt64Op<mpz_mul, mpz_mul_ui>(result, a, b);
}

// The divisor must not be zero; the operators that use this helper check it first.
void DivInt64(mpz_ptr result, mpz_srcptr a, std::int64_t b) {
    SignedInt64Op<mpz_tdiv_q, mpz_tdiv_q_ui>(result, a, b);
}

// The remainder keeps the dividend's sign, whatever the divisor's sign.
void ModInt64(mpz_ptr result, mpz_srcptr a, std::int64_t b) {
    const std::uint64_t magnitude = Magnitude(b);
    if (!FitsULong(magnitude)) {
        WithTemporary(mpz_tdiv_r, result, a, b);
        return;
    }
    // The divisor's sign can be dropped: -7 % -2 and -7 % 2 both give -1, and 7 % -2 gives 1.
    mpz_tdiv_r_ui(result, a, static_cast<unsigned long>(magnitude));
}

// GMP promises only the sign of a comparison result, not -1 or 1, so the test is against zero.
std::strong_ordering FromCompare(int comparison) {
    return comparison < 0   ? std::strong_ordering::less
           : comparison > 0 ? std::strong_ordering::greater
                            : std::strong_ordering::equal;
}

// A char buffer on the stack for the usual sizes, on the heap beyond them.
class ScratchText {
public:
    explicit ScratchText(std::size_t size) {
        if (size > small.size()) {
            large.resize(size);
            data = large.data();
        }
    }
    char* Data() { return data; }

private:
    std::array<char, 128> small;
    std::string large;
    // Points into this same object unless the constructor switched to the heap string, so the
    // object has to stay where it was built.
    char* data = small.data();
};

// Up to 19 digits always fit an unsigned 64-bit accumulator.
constexpr std::size_t kDirectDigits = 19;

// Sets target from digits already checked by the grammar.
void SetDigits(mpz_ptr target, std::string_view digits, bool negative) {
    // The largest 19-digit value, 9999999999999999999, is below 2^64 - 1 = 18446744073709551615,
    // so the loop cannot overflow. A 20-digit number could. No digits at all give zero.
    if (digits.size() <= kDirectDigits) {
        std::uint64_t value = 0;
        for (char c : digits) {
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
        }
        if (FitsULong(value)) {
            mpz_set_ui(target, static_cast<unsigned long>(value));
        } else {
            mpz_import(target, 1, -1, sizeof value, 0, 0, &value);
        }
    } else {
        // mpz_set_str needs a terminated string, and skips blanks: the grammar has run already.
        ScratchText terminated(digits.size() + 1);
        std::memcpy(terminated.Data(), digits.data(), digits.size());
        terminated.Data()[digits.size()] = '\0';
        mpz_set_str(target, terminated.Data(), 10);
    }
    // GMP has no negative zero, so digits "0" with negative set still give plain zero.
    if (negative) {
        mpz_neg(target, target);
    }
}

// Writes the decimal text into buffer (at least mpz_sizeinbase + 2 chars) and returns its length.
std::size_t WriteDecimal(mpz_srcptr value, char* buffer) {
    mpz_get_str(buffer, 10, value);
    // The length is measured from the terminator, as the buffer size is only an upper bound.
    return std::strlen(buffer);
}

std::size_t DecimalBufferSize(mpz_srcptr value) {
    // Room for a sign and the terminator; sizeinbase may count one digit too many.
    return mpz_sizeinbase(value, 10) + 2;
}

}  // namespace

BigInteger::BigInteger() noexcept {
    mpz_init(Backend::Place(*this));
}

BigInteger::BigInteger(std::int64_t value) {
    mpz_ptr self = Backend::Place(*this);
    mpz_init(self);
    // mpz_init has already made the number zero, so there is nothing to set.
    if (value != 0) {
        SetInt64(self, value);
    }
}

BigInteger::BigInteger(const BigInteger& other) {
    // The storage holds no number yet, so the call must initialise as well as copy; mpz_set alone
    // would need an existing target.
    mpz_init_set(Backend::Place(*this), Backend::Of(other));
}

BigInteger::BigInteger(BigInteger&& other) noexcept {
    // Takes the other's limbs as they are; the other is left a zero that owns nothing.
    new (storage) __mpz_struct(*Backend::Of(other));
    // After the struct copy both objects point at the same limbs. Reinitialising the other without
    // clearing it leaves one owner; mpz_clear here would free limbs this number now uses.
    mpz_init(Backend::Of(other));
}

// mpz_set copes with a value assigned to itself.
BigInteger& BigInteger::operator=(
    const BigInteger& other) {  // NOLINT(bugprone-unhandled-self-assignment)
    mpz_set(Backend::Of(*this), Backend::Of(other));
    return *this;
}

BigInteger& BigInteger::operator=(BigInteger&& other) noexcept {
    // Unlike the move constructor, this leaves the old value in the other object, whose destructor
    // frees it. No limbs are copied.
    mpz_swap(Backend::Of(*this), Backend::Of(other));
    return *this;
}

BigInteger::~BigInteger() {
    mpz_clear(Backend::Of(*this));
}

void swap(BigInteger& a, BigInteger& b) noexcept {
    mpz_swap(BigInteger::Backend::Of(a), BigInteger::Backend::Of(b));
}

void BigInteger::AssignDigits(std::string_view digits, bool negative) {
    SetDigits(Backend::Of(*this), digits, negative);
}

// The sign is not counted: 255 and -255 both give 8, 256 gives 9.
std::uint64_t BigInteger::BitLength() const {
    mpz_srcptr self = Backend::Of(*this);
    // sizeinbase gives 1 for zero.
    return mpz_sgn(self) == 0 ? 0 : static_cast<std::uint64_t>(mpz_sizeinbase(self, 2));
}

// An exponent of 0 gives 1, for a zero base too. The size of the result is not limited here, so
// the caller must bound it.
BigInteger BigInteger::PowUnchecked(const BigInteger& value, std::uint32_t exponent) {
    return Backend::Make(mpz_pow_ui, value, static_cast<unsigned long>(exponent));
}

std::string BigInteger::ToString() const {
    std::string text;
    WriteDecimalTo(text);
    return text;
}

void BigInteger::WriteDecimalTo(std::string& text) const {
    mpz_srcptr self = Backend::Of(*this);
    // Replaces the text's old content: it grows to the upper bound, is written in place, then cut
    // to the real length. For -42 that is at least 4 chars, of which 3 remain.
    text.resize(DecimalBufferSize(self));
    text.resize(WriteDecimal(self, text.data()));
}

// The number must already be known to fit an int64.
std::int64_t BigInteger::ToInt64Unchecked() const {
    mpz_srcptr self = Backend::Of(*this);
    if constexpr (kLongHoldsInt64) {
        return static_cast<std::int64_t>(mpz_get_si(self));
    } else {
        // mpz_export writes nothing for zero, so the starting 0 is the answer then. There is room
        // for one word only, which the fitting range guarantees is enough.
        std::uint64_t magnitude = 0;
        mpz_export(&magnitude, nullptr, -1, sizeof magnitude, 0, 0, self);
        // Negating while unsigned lets a magnitude of 2^63 become the lowest int64 without signed
        // overflow.
        return mpz_sgn(self) < 0 ? static_cast<std::int64_t>(0 - magnitude)
                                 : static_cast<std::int64_t>(magnitude);
    }
}

int BigInteger::Sign() const {
    return mpz_sgn(Backend::Of(*this));
}

BigInteger& BigInteger::operator+=(const BigInteger& other) {
    mpz_add(Backend::Of(*this), Backend::Of(*this), Backend::Of(other));
    return *this;
}

BigInteger& BigInteger::operator-=(const BigInteger& other) {
    mpz_sub(Backend::Of(*this), Backend::Of(*this), Backend::Of(other));
    return *this;
}

BigInteger& BigInteger::operator*=(const BigInteger& other) {
    mpz_mul(Backend::Of(*this), Backend::Of(*this), Backend::Of(other));
    return *this;
}

BigInteger& BigInteger::operator/=(const BigInteger& divisor) {
    // Has to come before the GMP call, which ends the process on a zero divisor instead of
    // reporting an error.
    BigInteger::CheckDivisor(divisor);
    mpz_tdiv_q(Backend::Of(*this), Backend::Of(*this), Backend::Of(divisor));
    return *this;
}

BigInteger& BigInteger::operator%=(const BigInteger& divisor) {
    BigInteger::CheckDivisor(divisor);
    mpz_tdiv_r(Backend::Of(*this), Backend::Of(*this), Backend::Of(divisor));
    return *this;
}

BigInteger& BigInteger::operator+=(std::int64_t other) {
    AddInt64(Backend::Of(*this), Backend::Of(*this), other);
    return *this;
}

BigInteger& BigInteger::operator-=(std::int64_t other) {
    SubInt64(Backend::Of(*this), Backend::Of(*this), other);
    return *this;
}

BigInteger& BigInteger::operator*=(std::int64_t other) {
    MulInt64(Backend::Of(*this), Backend::Of(*this), other);
    return *this;
}

BigInteger& BigInteger::operator/=(std::int64_t divisor) {
    BigInteger::CheckDivisor(divisor);
    DivInt64(Backend::Of(*this), Backend::Of(*this), divisor);
    return *this;
}

BigInteger& BigInteger::operator%=(std::int64_t divisor) {
    BigInteger::CheckDivisor(divisor);
    ModInt64(Backend::Of(*this), Backend::Of(*this), divisor);
    return *this;
}

BigInteger operator+(const BigInteger& a, const BigInteger& b) {
    return BigInteger::Backend::Make(mpz_add, a, b);
}
// An expiring left operand lends its number to the result, so in a + b + c the second addition
// works in the sum of the first.
BigInteger operator+(BigInteger&& a, const BigInteger& b) {
    return BigInteger::Backend::Reuse(std::move(a), mpz_add, b);
}
BigInteger operator+(const BigInteger& a, std::int64_t b) {
    return BigInteger::Backend::Make(AddInt64, a, b);
}
BigInteger operator+(BigInteger&& a, std::int64_t b) {
    return BigInteger::Backend::Reuse(std::move(a), AddInt64, b);
}
BigInteger operator+(std::int64_t a, const BigInteger& b) {
    // Addition commutes, so the operands are swapped to suit AddInt64, which takes the integer
    // last.
    return BigInteger::Backend::Make(AddInt64, b, a);
}

BigInteger operator-(const BigInteger& a, const BigInteger& b) {
    return BigInteger::Backend::Make(mpz_sub, a, b);
}
BigInteger operator-(BigInteger&& a, const BigInteger& b) {
    return BigInteger::Backend::Reuse(std::move(a), mpz_sub, b);
}
BigInteger operator-(const BigInteger& a, std::int64_t b) {
    return BigInteger::Backend::Make(SubInt64, a, b);
}
BigInteger operator-(BigInteger&& a, std::int64_t b) {
    return BigInteger::Backend::Reuse(std::move(a), SubInt64, b);
}
BigInteger operator-(std::int64_t a, const BigInteger& b) {
    // Subtraction does not commute, hence a helper of its own that takes the integer first.
    return BigInteger::Backend::Make(Int64Sub, a, b);
}

BigInteger operator*(const BigInteger& a, const BigInteger& b) {
    return BigInteger::Backend::Make(mpz_mul, a, b);
}
BigInteger operator*(BigInteger&& a, const BigInteger& b) {
    return BigInteger::Backend::Reuse(std::move(a), mpz_mul, b);
}
BigInteger operator*(const BigInteger& a, std::int64_t b) {
    return BigInteger::Backend::Make(MulInt64, a, b);
}
BigInteger operator*(BigInteger&& a, std::int64_t b) {
    return BigInteger::Backend::Reuse(std::move(a), MulInt64, b);
}
BigInteger operator*(std::int64_t a, const BigInteger& b) {
    return BigInteger::Backend::Make(MulInt64, b, a);
}

BigInteger operator/(const BigInteger& a, const BigInteger& b) {
    BigInteger::CheckDivisor(b);
    return BigInteger::Backend::Make(mpz_tdiv_q, a, b);
}
BigInteger operator/(BigInteger&& a, const BigInteger& b) {
    // std::move below is only a cast; a is not changed until Reuse runs, after the check.
    BigInteger::CheckDivisor(b);
    return BigInteger::Backend::Reuse(std::move(a), mpz_tdiv_q, b);
}
BigInteger operator/(const BigInteger& a, std::int64_t b) {
    BigInteger::CheckDivisor(b);
    return BigInteger::Backend::Make(DivInt64, a, b);
}
BigInteger operator/(BigInteger&& a, std::int64_t b) {
    BigInteger::CheckDivisor(b);
    return BigInteger::Backend::Reuse(std::move(a), DivInt64, b);
}

// Matches the truncated division, so a == (a / b) * b + a % b: -7 is -3 * 2 + -1.
BigInteger operator%(const BigInteger& a, const BigInteger& b) {
    BigInteger::CheckDivisor(b);
    return BigInteger::Backend::Make(mpz_tdiv_r, a, b);
}
BigInteger operator%(BigInteger&& a, const BigInteger& b) {
    BigInteger::CheckDivisor(b);
    return BigInteger::Backend::Reuse(std::move(a), mpz_tdiv_r, b);
}
BigInteger operator%(const BigInteger& a, std::int64_t b) {
    BigInteger::CheckDivisor(b);
    return BigInteger::Backend::Make(ModInt64, a, b);
}
BigInteger operator%(BigInteger&& a, std::int64_t b) {
    BigInteger::CheckDivisor(b);
    return BigInteger::Backend::Reuse(std::move(a), ModInt64, b);
}

BigInteger operator-(const BigInteger& value) {
    return BigInteger::Backend::Make(mpz_neg, value);
}
BigInteger operator-(BigInteger&& value) {
    // Reuse passes a second operand, which mpz_neg does not take, so the negation is done here in
    // place.
    mpz_neg(BigInteger::Backend::Of(value), BigInteger::Backend::Of(value));
    return std::move(value);
}

bool operator==(const BigInteger& a, const BigInteger& b) {
    return mpz_cmp(BigInteger::Backend::Of(a), BigInteger::Backend::Of(b)) == 0;
}

bool operator==(const BigInteger& a, std::int64_t b) {
    return (a <=> b) == 0;
}

std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
    return FromCompare(mpz_cmp(BigInteger::Backend::Of(a), BigInteger::Backend::Of(b)));
}

std::strong_ordering operator<=>(const BigInteger& a, std::int64_t b) {
    if constexpr (kLongHoldsInt64) {
        return FromCompare(mpz_cmp_si(BigInteger::Backend::Of(a), static_cast<long>(b)));
    } else {
        // Converting b selects the two-number overload above, so this does not call itself.
        return a <=> BigInteger(b);
    }
}

}  // namespace engine
