#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavrik {

inline constexpr double SecondsPerMinute = 60, SecondsPerHour = 3600, SecondsPerDay = 86400;

enum class TimeZone { Utc, Local };

/// An instant as a calendar and a clock show it.
struct CalendarTime {
    int year = 1;
    int month = 1;  ///< 1..12
    int day = 1;    ///< 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0;           ///< 0 is Sunday.
    int utcOffsetSeconds = 0;  ///< How far the zone is ahead.
};

/// An instant within the years 1 to 9999; by default the earliest. Spans of time are seconds.
struct DateTime {
    std::int64_t microseconds = -62'135'596'800'000'000;  ///< Since 1970 in UTC.

    /// The wall clock of the whole process: the system's, plus whatever `AdvanceClock` has added.
    static DateTime Now();
    /// Lets a stepped run, and the server inside it, pass time faster than the system does.
    static void AdvanceClock(double seconds);

    static constexpr DateTime Latest() { return {253'402'300'799'999'999}; }
    static DateTime FromUnixSeconds(std::int64_t seconds);
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
    static DateTime FromCalendar(const CalendarTime& calendar);
    /// Reads ISO 8601: a date, then optionally a time, a fraction and an offset. Without an offset it is UTC.
    static std::optional<DateTime> Parse(std::string_view text);

    std::int64_t UnixSeconds() const;
    std::int64_t UnixMilliseconds() const;
    CalendarTime Calendar(TimeZone zone = TimeZone::Utc) const;
    DateTime StartOfDay(TimeZone zone = TimeZone::Utc) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const { return AddSeconds(days * SecondsPerDay); }

    /// As "2024-03-09T17:05:00.25Z".
    std::string ToIso() const;
    /// By a pattern such as "MMM dd, yyyy h:mm tt". Runs of y, M, d, H, h, m, s, f, t and z are replaced, with English
    /// names; other characters, and any between single quotes, stand for themselves.
    std::string ToText(std::string_view pattern, TimeZone zone = TimeZone::Utc) const;

    double operator-(DateTime earlier) const { return static_cast<double>(microseconds - earlier.microseconds) / 1e6; }
    auto operator<=>(const DateTime&) const = default;
};

/// As "Europe/Paris"; "UTC" when the system does not say.
std::string LocalTimeZoneName();

}  // namespace tavrik
