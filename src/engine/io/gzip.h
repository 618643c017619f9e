#pragma once

#include <string>
#include <string_view>

#include "engine/io/io_error.h"

namespace tavrik {

inline constexpr std::size_t MaxGunzippedBytes = 128 << 20;

bool IsGzip(std::string_view bytes);
/// Level 1 is fastest, 9 smallest.
std::string Gzip(std::string_view bytes, int level = 9);
/// Fails with an IoError that names `source` when the stream is damaged, cut short or unpacks to more than `maxBytes`.
std::string Gunzip(std::string_view bytes, std::string_view source = "gzip", std::size_t maxBytes = MaxGunzippedBytes);

}  // namespace tavrik
