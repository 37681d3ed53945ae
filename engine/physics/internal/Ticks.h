#pragma once

#include <chrono>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace engine::ticks {

// Stamps for the physics timing, which takes four for every query: the processor's time-stamp
// counter where there is one (a read costs well under half a clock read), the steady clock
// elsewhere. Only differences count; Timing::End turns them into seconds.
inline std::uint64_t Now() {
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

} // namespace engine::ticks
