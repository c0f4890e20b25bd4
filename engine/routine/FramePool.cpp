#include "engine/routine/FramePool.h"

#include <new>

namespace engine::detail {

namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are kept

struct FreeFrame {
    FreeFrame* next;
};

// Never freed: frames may still be handed back while statics are torn down at exit.
FreeFrame** FreeLists() {
    static FreeFrame** lists = new FreeFrame* [kClasses] {};
    return lists;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain;
}

}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kRoutineFramePool || c == 0 || c > kClasses) return ::operator new(size);
    FreeFrame*& head = FreeLists()[c - 1];
    if (FreeFrame* frame = head) {
        head = frame->next;
        return frame;
    }
    return ::operator new(c* kGrain);
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t c = ClassOf(size);
    if (!kRoutineFramePool || c == 0 || c > kClasses) {
        ::operator delete(frame);
        return;
    }
    FreeFrame*& head = FreeLists()[c - 1];
    head = new (frame) FreeFrame{head};
}

}  // namespace engine::detail
