#include <gtest/gtest.h>

#include <cstring>

#include "engine/routine/FramePool.h"

using engine::detail::AllocateRoutineFrame;
using engine::detail::FreeRoutineFrame;

TEST(RoutineFramePool, AFreedFrameIsHandedOutAgainForAFrameOfItsSizeClass) {
    if (!engine::detail::kRoutineFramePool) GTEST_SKIP() << "the sanitizer's heap serves frames";
    void* first = AllocateRoutineFrame(200);
    std::memset(first, 0xAB, 200);  // the whole frame is the routine's to write
    FreeRoutineFrame(first, 200);
    // 200 and 250 bytes share a class: the same memory comes back, without the heap.
    void* again = AllocateRoutineFrame(250);
    EXPECT_EQ(again, first);
    void* other = AllocateRoutineFrame(250);
    EXPECT_NE(other, again) << "a frame in use is never handed out twice";
    FreeRoutineFrame(other, 250);
    FreeRoutineFrame(again, 250);
}

TEST(RoutineFramePool, FramesOfOtherClassesAndHugeFramesDoNotMix) {
    void* small = AllocateRoutineFrame(64);
    FreeRoutineFrame(small, 64);
    void* bigger = AllocateRoutineFrame(1000);
    EXPECT_NE(bigger, small);
    std::memset(bigger, 0, 1000);
    FreeRoutineFrame(bigger, 1000);
    // Past the largest class the heap serves and takes it back.
    void* huge = AllocateRoutineFrame(64 * 1024);
    std::memset(huge, 0, 64 * 1024);
    FreeRoutineFrame(huge, 64 * 1024);
    FreeRoutineFrame(nullptr, 128);
}
