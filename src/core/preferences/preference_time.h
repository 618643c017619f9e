#pragma once

#include <optional>
#include <string_view>

#include "engine/io/date_time.h"

namespace tavrik {

/// A time that a preference holds in `TavrikPreferenceConstants::TimePattern`, in UTC; none when it does not read.
std::optional<DateTime> ParsePreferenceTime(std::string_view text);

}  // namespace tavrik
