#pragma once

#include <cstdint>
#include <string>

namespace engine {

// "2025-03-01T12:00:05.250": a local time in ticks, to the millisecond, as the service logs and
// the browser's event ring write it.
std::string FormatLocalTicks(std::int64_t ticks);

}  // namespace engine
