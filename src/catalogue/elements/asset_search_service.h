#pragma once

#include <map>

#include "catalogue/localization/abstract_localization_service.h"

namespace tavrik {

/// Finds assets by their search tags, in the language that the app started in and in English.
class AssetSearchService : public AbstractLocalizationService {
public:
    static AssetSearchService& Instance();

    explicit AssetSearchService(ResourceSet& resources);

    /// Slugs, those that most words hit first. Mistyped words only count when no word is a tag.
    std::vector<std::string> Search(std::string_view searchTerm) const;

private:
    /// For each tag, its assets: first those that name it earliest.
    using TagIndex = std::map<std::string, std::vector<std::string>>;
    using TagTest = bool (*)(const std::string& tag, const std::string& word);

    static TagIndex SetupAssetSearchDictionary(const Table& table);
    /// A slug for every hit.
    std::vector<std::string> FindHits(const std::vector<std::string>& words, TagTest matches) const;

    TagIndex assetsByTagDictionary;
    TagIndex assetsByTagDictionaryFallback;
};

}  // namespace tavrik
