#pragma once

#include <string>
#include <vector>

namespace tavrik {

/// Names one asset bundle to load, and the main object in it.
struct PackItem {
    static PackItem WithSlug(const std::string& slug);

    std::string title;
    std::string slug;
    std::string assetName;
    bool isEngineOwned = false;

    bool IsMissing() const { return title.empty() && slug.empty(); }
    bool operator==(const PackItem& other) const { return title == other.title && slug == other.slug; }
};

struct Pack {
    std::string title;
    std::string slug;
    std::string description;
    std::vector<PackItem> assets;
    std::vector<PackItem> powers;
    std::string blueprintAssetSlug;
    std::string styleAssetSlug;
};

}  // namespace tavrik
