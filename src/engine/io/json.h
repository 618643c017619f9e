#pragma once

#include <functional>
#include <optional>

// The library's checks of its own invariants are a call at every value made, moved or destroyed: some four in a hundred
// of the instructions of opening a large game.
#ifndef JSON_ASSERT
#define JSON_ASSERT(x) static_cast<void>(0)
#endif
#include <nlohmann/json.hpp>

#include "engine/io/json_fwd.h"

namespace tavrik {

std::optional<Json> TryParseJson(std::string_view text);
/// Reads the text as ParseJson does, except that each element of the array that is the top-level object's member
/// `list` goes to `take` as soon as it is read, and the tree keeps that member as an empty array: a long list then
/// takes the memory of one element at a time. Each element is handed over once, in order; what `take` throws ends the
/// reading.
Json ParseJsonTakingElements(std::string_view text, std::string_view list, const std::function<void(Json&)>& take,
                             std::string_view source = "JSON");
/// The value at a path of member names such as "data.getGame.id"; null where the path leads nowhere.
const Json& JsonAt(const Json& json, std::string_view path);

}  // namespace tavrik
