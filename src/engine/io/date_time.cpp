/*
 * Converts between instants, held as microseconds since 1970 in UTC, calendar fields and text.
 * Calendar splits an instant into fields and FromCalendar joins them again; Parse and StartOfDay
 * run both, and ToText hands the split fields to DateField run by run. FromUnixSeconds,
 * FromUnixMilliseconds and AddSeconds pass through InstantFromUnits, which holds the result within
 * the years 1 to 9999. The one piece of shared mutable state is wallClockOffset, which
 * AdvanceClock raises and Now adds to the system's clock.
 */
#include "engine/io/date_time.h"

#include <fmt/core.h>
#include <unicode/ucal.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>

#include "engine/io/text.h"

namespace tavrik {
namespace {

constexpr std::int64_t MicrosecondsPerSecond = 1'000'000;
constexpr std::int64_t EarliestInstant = DateTime().microseconds;
constexpr std::int64_t LatestInstant = DateTime::Latest().microseconds;

std::atomic<std::int64_t> wallClockOffset = 0;

// Rounds down where C++ division rounds toward zero, for a positive divisor. One microsecond
// before 1970 is -1 / 1'000'000 = 0, less 1 for the negative remainder: second -1, with 999'999
// microseconds left over. ToText needs that remainder never to be negative.
std::int64_t DivideDown(std::int64_t value, std::int64_t divisor) {
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

DateTime InstantFromUnits(std::int64_t count, std::int64_t microsecondsEach) {
    // The count is clamped before it is multiplied, so even the largest 64-bit count cannot
    // overflow. A count of seconds that is too large ends at the last whole second of 9999, not at
    // its last microsecond.
    return {std::clamp(count, EarliestInstant / microsecondsEach, LatestInstant / microsecondsEach) * microsecondsEach};
}

/// Takes the pieces of an ISO date from the front of a text.
struct IsoScanner {
    std::string_view rest;
    bool failed = false;

    // The choices are a set of single characters, not a word to match. Nothing is consumed on a
    // mismatch, so the caller can try something else at the same place.
    bool Take(std::string_view choices) {
        const bool found = !rest.empty() && choices.find(rest[0]) != choices.npos;
        rest.remove_prefix(found ? 1 : 0);
        return found;
    }

    // A failure is only noted, and scanning goes on, so Parse can read every field and check once
    // at the end. Until then a returned value may be -1 or out of range.
    int Number(std::size_t digits, int lowest, int highest, std::string_view separator = {}) {
        failed |= !separator.empty() && !Take(separator);
        const std::string_view text = rest.substr(0, digits);
        rest.remove_prefix(text.size());
        const int value = ParseInt(text).value_or(-1);
        failed |= text.size() != digits || value < lowest || value > highest;
        return value;
    }

    // Each digit is worth a tenth of the one before: "25" gives 2 * 100'000 + 5 * 10'000 =
    // 250'000. From the seventh digit on the worth is 0, so further digits are consumed but cut
    // off, not rounded.
    std::int64_t Microseconds() {
        std::int64_t sum = 0;
        for (int worth = 100'000; !rest.empty() && rest[0] >= '0' && rest[0] <= '9'; worth /= 10) {
            sum += std::int64_t{Number(1, 0, 9)} * worth;
        }
        return sum;
    }

    int OffsetSeconds() {
        // The sign has to be looked at before Take consumes it. "+05:30" then gives (5 * 60 + 30)
        // * 60 = 19'800; the colon and the minutes may be left out.
        const int sign = rest.starts_with('-') ? -1 : 1;
        if (Take("Zz") || !Take("+-")) {
            return 0;
        }
        const int hours = Number(2, 0, 23);
        Take(":");
        return sign * (hours * 60 + (rest.empty() ? 0 : Number(2, 0, 59))) * 60;
    }
};

std::string DateField(char letter, std::size_t count, const CalendarTime& time, std::int64_t microseconds) {
    static constexpr std::string_view Months[] = {"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};
    static constexpr std::string_view Days[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                "Thursday", "Friday", "Saturday"};
    const auto number = [count](int value) { return fmt::format("{:0{}}", value, count); };
    // Three letters give the short name, as "Mar"; four or more give the whole one.
    const auto name = [count](std::string_view whole) { return std::string(count == 3 ? whole.substr(0, 3) : whole); };
    const int offsetMinutes = std::abs(time.utcOffsetSeconds) / 60;
    switch (letter) {
        case 'y':
            return number(count <= 2 ? time.year % 100 : time.year);
        case 'M':
            return count <= 2 ? number(time.month) : name(Months[time.month - 1]);
        case 'd':
            return count <= 2 ? number(time.day) : name(Days[time.weekday]);
        case 'H':
            return number(time.hour);
        case 'h':
            // Maps 0 to 12, 12 to 12 and 13 to 1: (13 + 11) % 12 + 1 = 1.
            return number((time.hour + 11) % 12 + 1);
        case 'm':
            return number(time.minute);
        case 's':
            return number(time.second);
        case 'f':
            // Six digits and a fixed zero allow runs of up to seven letters. Shorter runs cut the
            // fraction without rounding, so 259'999 as "ff" is "25".
            return fmt::format("{:06}0", microseconds).substr(0, count);
        case 't':
            return std::string(time.hour < 12 ? "AM" : "PM").substr(0, count);
        case 'z':
            return fmt::format("{}{:02}:{:02}", time.utcOffsetSeconds < 0 ? '-' : '+', offsetMinutes / 60,
                               offsetMinutes % 60);
        default:
            return std::string(count, letter);
    }
}

}  // namespace

DateTime DateTime::Now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return {now.tv_sec * MicrosecondsPerSecond + now.tv_nsec / 1000 + wallClockOffset};
}

void DateTime::AdvanceClock(double seconds) {
    wallClockOffset += std::llround(seconds * MicrosecondsPerSecond);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    return InstantFromUnits(seconds, MicrosecondsPerSecond);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    return InstantFromUnits(milliseconds, 1000);
}

// The weekday is ignored. timegm carries fields that are out of range into the next larger one, so
// 30 February becomes a day in March; Parse relies on this. The offset is subtracted because the
// zone is ahead by it: 12:00 at 7200 is 10:00 UTC.
DateTime DateTime::FromCalendar(const CalendarTime& calendar) {
    std::tm parts{.tm_sec = calendar.second,
                  .tm_min = calendar.minute,
                  .tm_hour = calendar.hour,
                  .tm_mday = calendar.day,
                  .tm_mon = calendar.month - 1,
                  .tm_year = calendar.year - 1900};
    return FromUnixSeconds(timegm(&parts) - calendar.utcOffsetSeconds);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    IsoScanner scanner{text};
    // Braces evaluate their items from left to right, which is what makes these calls read year,
    // month and day in turn.
    CalendarTime time{scanner.Number(4, 1, 9999), scanner.Number(2, 1, 12, "-"), scanner.Number(2, 1, 31, "-")};
    // A day that the month lacks comes back changed: 2023-02-30 returns as 2 March. This has to
    // happen before the hour and offset are filled in, as those could move a valid date to another
    // day.
    const bool dayExists = FromCalendar(time).Calendar().day == time.day;
    std::int64_t fraction = 0;
    if (scanner.Take("Tt ")) {
        time.hour = scanner.Number(2, 0, 23);
        time.minute = scanner.Number(2, 0, 59, ":");
        // Second 60 admits a leap second, which FromCalendar carries into the next minute.
        time.second = scanner.Take(":") ? scanner.Number(2, 0, 60) : 0;
        fraction = scanner.Take(".,") ? scanner.Microseconds() : 0;
        time.utcOffsetSeconds = scanner.OffsetSeconds();
    }
    if (scanner.failed || !scanner.rest.empty() || !dayExists) {
        return std::nullopt;
    }
    return DateTime{FromCalendar(time).microseconds + fraction};
}

std::int64_t DateTime::UnixSeconds() const {
    return DivideDown(microseconds, MicrosecondsPerSecond);
}

std::int64_t DateTime::UnixMilliseconds() const {
    return DivideDown(microseconds, 1000);
}

// Drops the part below a second, so ToText works that out by itself. The offset is the one in
// force at this very instant, summer time included.
CalendarTime DateTime::Calendar(TimeZone zone) const {
    const std::time_t seconds = UnixSeconds();
    std::tm parts{};
    (zone == TimeZone::Utc ? gmtime_r : localtime_r)(&seconds, &parts);
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
            parts.tm_min,         parts.tm_sec,     parts.tm_wday, static_cast<int>(parts.tm_gmtoff)};
}

// Finds midnight with the present offset first, then again with the offset in force there. At noon
// in Paris on the day summer time begins, the offset 7200 puts midnight at 22:00 UTC; the offset
// there is 3600, so the second pass gives 23:00 UTC.
DateTime DateTime::StartOfDay(TimeZone zone) const {
    CalendarTime time = Calendar(zone);
    time.hour = time.minute = time.second = 0;
    // The clocks may have been changed since midnight.
    time.utcOffsetSeconds = FromCalendar(time).Calendar(zone).utcOffsetSeconds;
    return FromCalendar(time);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Longer than the whole range of years, so the limit never changes a result, yet 1e12 * 1e6 =
    // 1e18 still fits in 64 bits with the instant added.
    constexpr double LongestSpan = 1e12;
    const std::int64_t span = std::llround(std::clamp(seconds, -LongestSpan, LongestSpan) * MicrosecondsPerSecond);
    return InstantFromUnits(microseconds + span, 1);
}

std::string DateTime::ToIso() const {
    // The point stops the first trim, so the zeros of "17:05:00." survive; the second trim then
    // removes the point.
    return TrimEnd(TrimEnd(ToText("yyyy-MM-ddTHH:mm:ss.ffffff"), "0"), ".") + "Z";
}

std::string DateTime::ToText(std::string_view pattern, TimeZone zone) const {
    const CalendarTime time = Calendar(zone);
    std::string text;
    while (!pattern.empty()) {
        const bool quoted = pattern[0] == '\'';
        // Either search gives npos when the text runs out, hence the limit: an unclosed quote
        // reaches to the end of the pattern.
        const std::size_t end =
            std::min(quoted ? pattern.find('\'', 1) : pattern.find_first_not_of(pattern[0]), pattern.size());
        if (quoted) {
            text += pattern.substr(1, end - 1);
        } else {
            text += DateField(pattern[0], end, time, microseconds - UnixSeconds() * MicrosecondsPerSecond);
        }
        pattern.remove_prefix(std::min(quoted ? end + 1 : end, pattern.size()));
    }
    return text;
}

std::string LocalTimeZoneName() {
    char16_t name[64];
    UErrorCode status = U_ZERO_ERROR;
    const int length = ucal_getDefaultTimeZone(name, std::size(name), &status);
    return U_SUCCESS(status) && length > 0 ? std::string(name, name + length) : "UTC";
}

}  // namespace tavrik
