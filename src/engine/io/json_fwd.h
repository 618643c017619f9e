#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/io/io_error.h"

namespace tavrik {

/// Keeps members in order and 64-bit integers exact. To look inside one include json.h, which is slow to compile; a
/// record (record.h) usually serves better.
using Json = nlohmann::ordered_json;

enum class Formatting { None, Indented };

/// Text that is not JSON, or JSON that does not fit the record it is read into.
class JsonError : public IoError {
public:
    using IoError::IoError;
};

inline constexpr int MaxJsonDepth = 128;

/// Fails with a JsonError that names `source` and the line.
Json ParseJson(std::string_view text, std::string_view source = "JSON");
/// Unlike `dump`, never fails: malformed UTF-8 is replaced.
std::string JsonText(const Json& json, Formatting formatting = Formatting::None);
/// The text as a JSON string, in quotes.
std::string QuoteJson(std::string_view text);

}  // namespace tavrik
