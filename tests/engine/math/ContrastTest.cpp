/*
 * Runs ContrastRatio over colour pairs with known ratios, asking for each pair in both orders
 * because swapping the colours must not change the answer. Two more checks cover alpha and
 * channels outside 0 to 1.
 */
#include "engine/math/Contrast.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::ContrastRatio;

TEST(Contrast, RatiosMatchTheGuidelinesReferenceValues) {
    const struct {
        const char* name;
        Color a, b;
        float ratio;
    } cases[] = {
        {"black on white", Color::Black(), Color::White(), 21},
        {"a colour on itself", {0.3f, 0.6f, 0.2f, 1}, {0.3f, 0.6f, 0.2f, 1}, 1},
        {"pure red on white", Color::Red(), Color::White(), 3.998f},
        {"pure red on black", Color::Red(), Color::Black(), 5.252f},
        // #777777 on white, the guidelines' classic near miss of 4.5.
        {"grey 119 on white",
         {119 / 255.0f, 119 / 255.0f, 119 / 255.0f, 1},
         Color::White(),
         4.478f},
        {"pure blue on black", {0, 0, 1, 1}, Color::Black(), 2.444f},
    };
    for (const auto& c : cases) {
        // The tolerance covers the table's rounding to three decimals: red on white is 1.05 /
        // 0.2626 = 3.9985, listed as 3.998.
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 2e-3f) << c.name;
        EXPECT_NEAR(ContrastRatio(c.b, c.a), c.ratio, 2e-3f) << c.name << ", the other way";
    }
    // Alpha is no colour; channels past the range count as their limit.
    EXPECT_FLOAT_EQ(ContrastRatio({1, 1, 1, 0}, Color::Black()), 21);
    EXPECT_FLOAT_EQ(ContrastRatio({2, 2, 2, 1}, {-1, -1, -1, 1}), 21);
}
