/*
 * Reads the tables of further bundles per asset and of bundles to ship, and turns them into forms
 * that are quick to look up. Both loaders log a file that cannot be read or parsed and return
 * nothing instead of throwing, so callers must check the result.
 */
#include "catalogue/bundles/bundle_records.h"

#include "core/diagnostics/logging.h"
#include "core/types/gui_state.h"
#include "engine/io/files.h"

namespace tavrik {

// Any state other than AvatarCreator and Editor gets the list for play.
const std::vector<std::string>& X_Asset_BundleDependencies::For(GuiState state) const {
    if (state == GuiState::AvatarCreator) {
        return dependenciesCharacterCreator;
    }
    return state == GuiState::Editor ? dependenciesEditor : dependenciesPlay;
}

std::optional<BundleDependencies> BundleDependencies::LoadFromFile(const std::string& path) {
    try {
        return FromJsonText<BundleDependencies>(ReadFile(path), JsonMode::Fields, path);
    } catch (const std::exception& error) {
        Logging::LogError(error.what());
        return std::nullopt;
    }
}

// Both lists grow together, because an entry belongs to the slug at the same index.
void BundleDependencies::Add(std::string slug, X_Asset_BundleDependencies entry) {
    Assets.push_back(std::move(slug));
    Dependencies.push_back(std::move(entry));
}

std::map<std::string, X_Asset_BundleDependencies> BundleDependencies::CreateDictionary() const {
    std::map<std::string, X_Asset_BundleDependencies> table;
    // Stops at the shorter list: three slugs with two entries give two pairs. A slug listed twice
    // keeps its last entry.
    for (std::size_t index = 0; index < std::min(Assets.size(), Dependencies.size()); ++index) {
        table[Assets[index]] = Dependencies[index];
    }
    return table;
}

std::optional<DefaultAssetBundlesIncludeConfig> DefaultAssetBundlesIncludeConfig::LoadFromJSONFile(
    const std::string& path) {
    try {
        return FromJsonText<DefaultAssetBundlesIncludeConfig>(ReadFile(path), JsonMode::Fields, path);
    } catch (const std::exception&) {
        Logging::LogError("DefaultAssetBundlesIncludeConfig: Failed reading JSON file: " + path);
        return std::nullopt;
    }
}

// A slug that is in several batches comes out once.
std::set<std::string> DefaultAssetBundlesIncludeConfig::GetAllAssetSlugs() const {
    std::set<std::string> slugs;
    for (const Batch& batch : IncludedAssetBundles) {
        slugs.insert(batch.Slugs.begin(), batch.Slugs.end());
    }
    return slugs;
}

}  // namespace tavrik
