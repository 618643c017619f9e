#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrik {

namespace StringUtils {

/// "999", "1.5K", "2.5M", "1.0B".
std::string NumberFormat(std::int64_t value, bool withSuffix = true);
/// The same as bold rich text.
std::string BoldNumberFormat(std::int64_t value, bool withSuffix = true);

/// Keeps the first character of each run of white space.
std::string ReduceWhitespace(std::string_view value);
/// Without its trailing white space. A text of more than `length` characters is cut to that many, counted from
/// `startIndex`, and ends in "...".
std::string EllipsifyOverflowString(std::string_view sourceString, int length, int startIndex = 0);

}  // namespace StringUtils

namespace SendEmailUtils {
/// Opens a new mail in the user's mail program.
void SendEmail(std::string_view email, std::string_view subject, std::string_view body);
}  // namespace SendEmailUtils

}  // namespace tavrik
