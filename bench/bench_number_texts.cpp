// The game's number texts on big amounts: every price and balance on screen goes through
// ToLongString, whose cost is dominated by the decimal text of the value.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/bignum/BigInteger.h"
#include "game/core/ConvertBigIntToString.h"

namespace {

using engine::BigInteger;

// A fixed number of exactly `digits` digits: 123456789 repeated.
BigInteger Number(std::int64_t digits) {
    std::string text;
    for (std::int64_t i = 0; i < digits; ++i) {
        text.push_back(static_cast<char>('1' + i % 9));
    }
    return BigInteger::Parse(text);
}

void BM_ToLongString(benchmark::State& state) {
    const BigInteger value = Number(state.range(0));
    for (auto _ : state) {
        std::string text = game::ConvertBigIntToString::ToLongString(value);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ToLongString)->Arg(20)->Arg(300)->Arg(3000);

}  // namespace
