#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/io/io_error.h"

namespace tavrik {

struct ZipEntry {
    std::string name;  ///< A relative path.
    std::string bytes;
    int level = 6;  ///< For writing: 0 stores, 9 is smallest.
};

struct ZipLimits {
    std::size_t entries = 10'000;
    std::size_t totalBytes = 256 << 20;
};

/// The archive's files, in its order. Fails with an IoError that names `source` when the archive is damaged, exceeds
/// the limits or has a name that would leave the folder it is unpacked into.
std::vector<ZipEntry> ReadZip(std::string_view bytes, std::string_view source = "zip", ZipLimits limits = {});
/// The same entries always give the same bytes.
std::string WriteZip(const std::vector<ZipEntry>& entries);

}  // namespace tavrik
