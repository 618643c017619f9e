#pragma once

#include <map>
#include <optional>
#include <set>

#include "engine/io/record.h"

namespace tavrik {

enum class GuiState;

/// The further bundles that an asset needs at run time.
struct X_Asset_BundleDependencies {
    std::vector<std::string> dependenciesPlay;
    std::vector<std::string> dependenciesEditor;
    std::vector<std::string> dependenciesCharacterCreator;
    TAVRIK_RECORD(dependenciesPlay, dependenciesEditor, dependenciesCharacterCreator)

    /// For Play, Editor or AvatarCreator.
    const std::vector<std::string>& For(GuiState state) const;
};

/// The table of those, as two parallel lists.
struct BundleDependencies {
    std::vector<std::string> Assets;
    std::vector<X_Asset_BundleDependencies> Dependencies;
    TAVRIK_RECORD(Assets, Dependencies)

    static std::optional<BundleDependencies> LoadFromFile(const std::string& path);

    void Add(std::string slug, X_Asset_BundleDependencies entry);
    std::map<std::string, X_Asset_BundleDependencies> CreateDictionary() const;
};

/// Bundles to ship with the app, in named groups.
struct DefaultAssetBundlesIncludeConfig {
    struct Batch {
        std::string BatchName;
        std::vector<std::string> Slugs;
        TAVRIK_RECORD(BatchName, Slugs)
    };

    std::vector<Batch> IncludedAssetBundles;
    TAVRIK_RECORD(IncludedAssetBundles)

    static std::optional<DefaultAssetBundlesIncludeConfig> LoadFromJSONFile(const std::string& path);

    std::set<std::string> GetAllAssetSlugs() const;
};

// The bundles of a game, for an exporter.

struct XAssetBundleData {
    std::vector<std::string> Assets;
    std::vector<std::string> Dependencies;
    TAVRIK_RECORD(Assets, Dependencies)
};

struct XAssetBundleManifestData {
    struct Entry {
        std::string Name;
        std::vector<std::string> Dependencies;
        TAVRIK_RECORD(Name, Dependencies)
    };

    std::vector<Entry> AssetBundles;
    TAVRIK_RECORD(AssetBundles)
};

}  // namespace tavrik
