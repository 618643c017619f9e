#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/date_time.h"
#include "engine/math/random.h"

namespace tavrik {

/// Names and values are taken as they stand: escape them first, and unescape them after.
namespace HttpUtils {

struct UrlWithParameters {
    std::string url;
    std::map<std::string, std::string> parameters;  ///< A name without a value has the empty text.
};

std::string BuildUriWithParameters(std::string url, const std::vector<std::pair<std::string, std::string>>& parameters);
/// None for an empty text, and when a name comes twice.
std::optional<UrlWithParameters> TryParseURLWithParameters(std::string_view text);

}  // namespace HttpUtils

/// The parameters of the web player's page. Here the command line gives them: `--game SLUG` is the parameter "game".
namespace WebParameters {

std::optional<std::string> TryGet(const std::string& name);
std::string Get(const std::string& name, const std::string& defaultValue = {});
bool Contains(const std::string& name);

}  // namespace WebParameters

namespace TextValidationUtil {
bool IsValidEmail(std::string_view text);
}

namespace TimeUtils {

constexpr int HoursToMinutes(int hours) {
    return hours * 60;
}
/// Rounded up.
int MillisecondsToMinutes(double milliseconds);
/// Show these to the user with `TimeZone::Local`.
DateTime UnixTimeToDateTime(double seconds);
DateTime UnixTimeInMillisecondsToDateTime(double milliseconds);
/// Whole seconds, cut towards zero.
std::int64_t DateTimeToUnix(DateTime time);

}  // namespace TimeUtils

namespace SnakeCaseHelper {
/// "list_games_by_user" for "ListGamesByUser".
std::string GetSnakeCase(std::string_view text);
}  // namespace SnakeCaseHelper

namespace CollectionExtensions {

/// Throws for an empty list.
template <class T>
const T& GetRandomElement(const std::vector<T>& items) {
    return items.at(Random::Range(0, static_cast<int>(items.size())));
}

template <class T>
std::vector<T> Shuffle(std::vector<T> items) {
    for (int count = static_cast<int>(items.size()); count > 1; --count) {
        std::swap(items[count - 1], items[Random::Range(0, count)]);
    }
    return items;
}

}  // namespace CollectionExtensions

}  // namespace tavrik
