// Big-integer arithmetic and decimal text at the sizes the game reaches: 20 digits (early game),
// 300 (late game) and 3,000 (far past any normal save, to see how costs grow). Built once per
// backend (bench_bignum_gmp, bench_bignum_cpp_int) from this one file, so the figures compare
// the same operands; the game's number texts are in bench_number_texts.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/bignum/BigInteger.h"

namespace {

using engine::BigInteger;

// A fixed pseudo-random number of exactly `digits` digits, different per seed, so that runs
// compare the same operands.
BigInteger Number(std::int64_t digits, std::uint32_t seed) {
    std::string text;
    text.reserve(static_cast<std::size_t>(digits));
    std::uint32_t state = seed * 2654435761u + 1;
    for (std::int64_t i = 0; i < digits; ++i) {
        state = state * 1664525u + 1013904223u;
        const char digit = static_cast<char>('0' + (state >> 24) % 10);
        text.push_back(i == 0 && digit == '0' ? '7' : digit);
    }
    return BigInteger::Parse(text);
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(20)->Arg(300)->Arg(3000);
}

void BM_Add(benchmark::State& state) {
    const BigInteger a = Number(state.range(0), 1);
    const BigInteger b = Number(state.range(0), 2);
    for (auto _ : state) {
        BigInteger sum = a + b;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Add)->Apply(Sizes);

// In place, as the game adds a profit to the money it holds: no new number per addition.
void BM_AddInPlace(benchmark::State& state) {
    BigInteger money = Number(state.range(0), 1);
    const BigInteger profit = Number(state.range(0) / 2, 2);
    for (auto _ : state) {
        money += profit;
        benchmark::DoNotOptimize(money);
    }
}
BENCHMARK(BM_AddInPlace)->Apply(Sizes);

void BM_Multiply(benchmark::State& state) {
    const BigInteger a = Number(state.range(0), 1);
    const BigInteger b = Number(state.range(0), 2);
    for (auto _ : state) {
        BigInteger product = a * b;
        benchmark::DoNotOptimize(product);
    }
}
BENCHMARK(BM_Multiply)->Apply(Sizes);

// An N-digit number divided by an N/2-digit one: a quotient of about N/2 digits, the shape of
// the costliest division (equal halves); a divisor as long as the dividend would be trivial.
void BM_Divide(benchmark::State& state) {
    const BigInteger a = Number(state.range(0), 1);
    const BigInteger b = Number(state.range(0) / 2, 2);
    for (auto _ : state) {
        BigInteger quotient = a / b;
        benchmark::DoNotOptimize(quotient);
    }
}
BENCHMARK(BM_Divide)->Apply(Sizes);

// 13^k with k chosen so the result has about N digits (13^k has k * log10(13) + 1 digits).
void BM_Pow(benchmark::State& state) {
    const auto exponent = static_cast<std::int32_t>(
        std::ceil(static_cast<double>(state.range(0) - 1) / std::log10(13.0)));
    const BigInteger base = 13;
    for (auto _ : state) {
        BigInteger power = BigInteger::Pow(base, exponent);
        benchmark::DoNotOptimize(power);
    }
    state.counters["digits"] =
        static_cast<double>(BigInteger::Pow(base, exponent).ToString().size());
}
BENCHMARK(BM_Pow)->Apply(Sizes);

void BM_ToString(benchmark::State& state) {
    const BigInteger value = Number(state.range(0), 3);
    for (auto _ : state) {
        std::string text = value.ToString();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ToString)->Apply(Sizes);

void BM_Parse(benchmark::State& state) {
    const std::string text = Number(state.range(0), 3).ToString();
    for (auto _ : state) {
        BigInteger value = BigInteger::Parse(text);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_Parse)->Apply(Sizes);

}  // namespace
