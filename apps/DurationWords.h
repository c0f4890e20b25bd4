#pragma once

#include <cstdint>
#include <string>

namespace apps {

// A span of time as a person says it, largest unit first, parts that are zero left out:
// "2 days 3 hours 5 minutes", "8 hours", "1 minute 30 seconds", "0 seconds". Seconds are
// named only in spans under an hour, where they still matter. A negative span reads
// "minus " and its length.
std::string DurationInWords(std::int64_t seconds);

}  // namespace apps
