#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/io/json_fwd.h"

namespace tavrik {

std::optional<Json> TryParseJson(std::string_view text);
/// The value at a path of member names such as "data.getGame.id"; null where the path leads nowhere.
const Json& JsonAt(const Json& json, std::string_view path);

}  // namespace tavrik
