#include "catalogue/elements/asset_search_service.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "engine/io/text.h"
#include "engine/templates/resources.h"

namespace tavrik {
namespace {

constexpr std::size_t MaxLevenshteinDistanceValue = 2;
constexpr int MinTagCharacterLength = 2;

std::size_t EditDistance(std::u32string_view a, std::u32string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (const char32_t letter : a) {
        std::size_t diagonal = row[0]++;
        for (std::size_t column = 1; column < row.size(); ++column) {
            const std::size_t replaced = diagonal + (letter == b[column - 1] ? 0 : 1);
            diagonal = std::exchange(row[column], std::min({replaced, row[column] + 1, row[column - 1] + 1}));
        }
    }
    return row.back();
}

bool IsNearTag(const std::string& tag, const std::string& word) {
    return CharacterCount(tag) > MinTagCharacterLength &&
           EditDistance(DecodeUtf8(tag), DecodeUtf8(word)) <= MaxLevenshteinDistanceValue;
}

std::vector<std::string> SearchWordsOf(std::string_view text) {
    std::vector<std::string> words = Split(ToLower(text), " ");
    std::erase(words, "");
    return words;
}

}  // namespace

AssetSearchService& AssetSearchService::Instance() {
    static AssetSearchService instance(ResourceSet::App());
    return instance;
}

AssetSearchService::AssetSearchService(ResourceSet& resources)
    : AbstractLocalizationService(resources, LocalizationConstants::AssetsTagsFilesPath, "_asset_tags") {
    AbstractLocalizationService::SetLanguage(GetStartLanguage(), false);
    assetsByTagDictionary = SetupAssetSearchDictionary(locaDictionary);
    assetsByTagDictionaryFallback = SetupAssetSearchDictionary(locaDictionaryEnglish);
}

AssetSearchService::TagIndex AssetSearchService::SetupAssetSearchDictionary(const Table& table) {
    std::map<std::string, std::set<std::pair<std::ptrdiff_t, std::string>>> byPosition;
    for (const auto& [slug, item] : table) {
        const std::vector<std::string> tags = SearchWordsOf(item.tags);
        for (const std::string& tag : tags) {
            byPosition[tag].emplace(std::ranges::find(tags, tag) - tags.begin(), slug);
        }
    }
    TagIndex index;
    for (const auto& [tag, assets] : byPosition) {
        for (const auto& asset : assets) {
            index[tag].push_back(asset.second);
        }
    }
    return index;
}

std::vector<std::string> AssetSearchService::FindHits(const std::vector<std::string>& words, TagTest matches) const {
    std::vector<std::string> hits;
    for (const std::string& word : words) {
        const std::size_t before = hits.size();
        for (const TagIndex* index : {&assetsByTagDictionary, &assetsByTagDictionaryFallback}) {
            for (const auto& [tag, slugs] : *index) {
                if (matches(tag, word)) {
                    hits.insert(hits.end(), slugs.begin(), slugs.end());
                }
            }
            if (hits.size() > before) {
                break;
            }
        }
    }
    return hits;
}

std::vector<std::string> AssetSearchService::Search(std::string_view searchTerm) const {
    const std::vector<std::string> words = SearchWordsOf(searchTerm);
    std::vector<std::string> hits = FindHits(words, [](const auto& tag, const auto& word) { return tag == word; });
    if (hits.empty()) {
        hits = FindHits(words, &IsNearTag);
    }
    std::map<std::string, int> counts;
    std::vector<std::string> slugs;
    for (const std::string& slug : hits) {
        if (++counts[slug] == 1) {
            slugs.push_back(slug);
        }
    }
    std::ranges::stable_sort(slugs, std::greater{}, [&](const std::string& slug) { return counts[slug]; });
    return slugs;
}

}  // namespace tavrik
