#pragma once

#include <algorithm>

#include "backend/records/data.h"
#include "engagement/tutorials/contextual_tutorials_enum.h"

namespace tavrik {

/// One asset that creators can place, as the backend lists it.
struct GameElement : Data {
    std::string title;
    std::string description;
    std::string slug;
    bool isEngineOwned = false;
    bool isPremium = false;
    std::string thumbnail;  ///< Its icon's key at the image service.
    /// By name or number. Kept as sent, so that a value from a newer backend costs nothing but the lesson.
    RawJson tutorial;
    bool isProAsset = false;          ///< It belongs to a paid pack.
    bool isClaimableWithAds = false;  ///< It is locked until the user has watched an ad for it.
    TAVRIK_DERIVED_RECORD(Data, title, description, slug, isEngineOwned, isPremium, thumbnail, tutorial, isProAsset,
                          isClaimableWithAds)

    ContextualTutorialsEnum Tutorial() const;
};

/// One tab of the asset library.
struct AssetCategory {
    std::string id;
    std::string title;  ///< A text key.
    TAVRIK_RECORD(id, title)

    /// In the user's language.
    std::string Title() const;
};

/// How the catalogue's lists are paged: a limit and an offset of 0 give everything.
template <class Item>
std::vector<Item> PageOf(const std::vector<Item>& items, int limit, int offset) {
    if (limit == 0 && offset == 0) {
        return items;
    }
    const auto first = items.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(items));
    return {first, first + std::clamp<std::ptrdiff_t>(limit, 0, items.end() - first)};
}

}  // namespace tavrik
