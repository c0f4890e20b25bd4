// What the game's number texts cost at the sizes it meets: 20 digits (early game), 300 (late
// game) and 3,000 (far past any normal save), the same program natively and as wasm under node,
// so the browser's backend (cpp_int) can be set beside the desktop's:
//
//   number_texts [--rounds N]      (default 7)
//
// For each size: the decimal text of a value (BigInteger::ToString), the counter's text
// (ConvertBigIntToString::ToLongString) and reading a saved amount back (BigInteger::Parse), in
// ns per call, the median of N rounds of at least 20 ms each.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/bignum/BigInteger.h"
#include "game/core/ConvertBigIntToString.h"

namespace {

using engine::BigInteger;

// A fixed number of exactly `digits` digits: 123456789 repeated.
std::string Digits(int digits) {
    std::string text;
    for (int i = 0; i < digits; ++i) text.push_back(static_cast<char>('1' + i % 9));
    return text;
}

// Keeps a result alive so the call that made it is not optimised away.
volatile std::size_t sink = 0;

template <typename Call>
double NanosecondsPerCall(int rounds, Call call) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> perCall;
    for (int round = 0; round < rounds; ++round) {
        long calls = 0;
        const auto began = Clock::now();
        auto now = began;
        do {
            for (int i = 0; i < 16; ++i) sink = sink + call();
            calls += 16;
            now = Clock::now();
        } while (now - began < std::chrono::milliseconds(20));
        perCall.push_back(std::chrono::duration<double, std::nano>(now - began).count() /
                          static_cast<double>(calls));
    }
    std::sort(perCall.begin(), perCall.end());
    return perCall[perCall.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 7;
    if (argc == 3 && std::strcmp(argv[1], "--rounds") == 0) {
        char* end = nullptr;
        const long value = std::strtol(argv[2], &end, 10);
        if (end == argv[2] || *end != '\0' || value < 1 || value > 1000) {
            std::fprintf(stderr, "number_texts: --rounds takes 1 to 1000\n");
            return 2;
        }
        rounds = static_cast<int>(value);
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: number_texts [--rounds N]\n");
        return 2;
    }
    std::printf("%-7s %14s %14s %14s   (ns per call, median of %d rounds)\n", "digits", "ToString",
                "ToLongString", "Parse", rounds);
    for (const int digits : {20, 300, 3000}) {
        const std::string text = Digits(digits);
        const BigInteger value = BigInteger::Parse(text);
        const double decimal = NanosecondsPerCall(rounds, [&] { return value.ToString().size(); });
        const double counter = NanosecondsPerCall(
            rounds, [&] { return game::ConvertBigIntToString::ToLongString(value).size(); });
        const double parse = NanosecondsPerCall(
            rounds, [&] { return static_cast<std::size_t>(BigInteger::Parse(text).IsZero()); });
        std::printf("%-7d %14.0f %14.0f %14.0f\n", digits, decimal, counter, parse);
    }
    return 0;
}
