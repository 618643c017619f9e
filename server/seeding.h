#pragma once

#include <string>

namespace tavrik::server {

class Store;

/// Takes up the catalogue, templates and sample games, if they have changed. Users' data, and the likes, plays and
/// comments of a sample game that is still there, are left alone. Malformed content throws and changes nothing.
void SeedFromBakedContent(Store& store, const std::string& bakedFolder);

}  // namespace tavrik::server
