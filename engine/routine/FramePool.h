#pragma once

#include <cstddef>

namespace engine::detail {

// Where routine frames live. A component restarts its routines often (a highlight's pulse, a
// panel's slide), and each start would otherwise cost a heap allocation: freed frames are
// kept by size class and handed out again, so a steady game starts routines without touching
// the heap. Frames larger than the biggest class come from the heap as usual. One thread
// runs the game's frames, so the pool has no lock.
// Under AddressSanitizer the pool steps aside, so a routine that outlives its frame is caught.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kRoutineFramePool = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kRoutineFramePool = false;
#else
inline constexpr bool kRoutineFramePool = true;
#endif
#else
inline constexpr bool kRoutineFramePool = true;
#endif

void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;

}  // namespace engine::detail
