/*
 * Checks that Keyframes turns a time into a value by finding the keys around it and blending
 * between them, for plain numbers and for vectors.
 */
#include <gtest/gtest.h>

#include "engine/anim/Keyframes.h"

using engine::Ease;
using engine::Keyframes;

TEST(Keyframes, HoldTheEndsAndInterpolateBetweenKeysByTheirEase) {
    const Keyframes<float> linear{{0, 0}, {2, 10}};
    const struct {
        double time;
        float value;
    } cases[] = {{-1, 0}, {0, 0}, {0.5, 2.5f}, {1, 5}, {2, 10}, {3, 10}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(linear.Evaluate(c.time), c.value) << c.time;

    // The ease is given on the later key and shapes the stretch that leads up to it.
    const Keyframes<float> out{{0, 0}, {1, 1, Ease::Out}};
    const Keyframes<float> inOut{{0, 0}, {1, 1, Ease::InOut}};
    const Keyframes<float> step{{0, 0}, {1, 1, Ease::Step}};
    EXPECT_FLOAT_EQ(out.Evaluate(0.5), 0.75f);  // most of the way early, then settling
    EXPECT_FLOAT_EQ(inOut.Evaluate(0.5), 0.5f);
    EXPECT_LT(inOut.Evaluate(0.1), 0.1f);
    EXPECT_FLOAT_EQ(step.Evaluate(0.99), 0);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 1);
}

TEST(Keyframes, KeysAddedOutOfOrderAreSortedAndTwoKeysAtOneTimeMakeAJump) {
    Keyframes<float> k;
    k.Add(2, 20);
    k.Add(0, 0);
    k.Add(1, 10);
    k.Add(1, 50);  // after the 10 at the same time
    EXPECT_DOUBLE_EQ(k.duration(), 2);
    // Before the jump the curve heads for the 10 that was added first, giving 5 at 0.5. After it
    // the curve leaves from the 50, so 1.5 lies halfway from 50 to 20, at 35.
    EXPECT_FLOAT_EQ(k.Evaluate(0.5), 5);
    EXPECT_FLOAT_EQ(k.Evaluate(1.5), 35);
}

// As rotations 0 and 360 degrees are the same, and blending those would not turn at all.
TEST(Keyframes, EulerAnglesTurnAWholeCircleAsPlainNumbers) {
    const Keyframes<engine::Vector3> turn{{0, {0, 0, 0}}, {4, {0, 360, 0}}};
    EXPECT_FLOAT_EQ(turn.Evaluate(1).y, 90);
    EXPECT_FLOAT_EQ(turn.Evaluate(3).y, 270);
}
