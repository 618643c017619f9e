/*
 * Reads a stored time, written month first, into a DateTime, and gives nothing when a part is
 * missing or out of range.
 */
#include "core/preferences/preference_time.h"

#include <cstdio>
#include <string>

namespace tavrik {

std::optional<DateTime> ParsePreferenceTime(std::string_view text) {
    CalendarTime calendar;
    const std::string copy(text);
    char rest = 0;
    // The last %c catches leftover text: "1/2/2024 3:04:05x" fills seven fields instead of six and
    // is refused.
    if (std::sscanf(copy.c_str(), "%d/%d/%d %d:%d:%d%c", &calendar.month, &calendar.day, &calendar.year, &calendar.hour,
                    &calendar.minute, &calendar.second, &rest) != 6 ||
        calendar.month < 1 || calendar.month > 12 || calendar.day < 1 || calendar.day > 31 || calendar.year < 1 ||
        calendar.hour < 0 || calendar.hour > 23 || calendar.minute < 0 || calendar.minute > 59 || calendar.second < 0 ||
        calendar.second > 60) {
        return std::nullopt;
    }
    return DateTime::FromCalendar(calendar);
}

}  // namespace tavrik
