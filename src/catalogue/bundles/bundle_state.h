#pragma once

#include "catalogue/bundles/asset_bundle.h"
#include "catalogue/bundles/bundle_caching.h"
#include "catalogue/bundles/bundle_records.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"

namespace tavrik {

/// What the files of TavrikAssetBundles share.
struct BundleState {
    static BundleState& Get();

    /// The web player keeps all that it has loaded.
    static bool KeepsEverything();
    /// A bundle whose content changes is stored anew, also within one bundle version.
    static std::string CacheKey(const BundleManifest::Entry& entry);
    static void LogVerbose(const std::string& message);

    Ref<TavrikAssetBundles> instance;
    bool isInitialized = false;
    std::shared_ptr<IAssetBundleCaching> caching;
    std::shared_ptr<const BundleManifest> manifest;
    std::map<std::string, X_Asset_BundleDependencies> assetDependencies;
    std::set<std::string> ignoredAssetSlugs;

    struct LoadedBundle {
        std::shared_ptr<AssetBundle> bundle;
        std::vector<std::string> dependencies;
    };
    std::map<std::string, LoadedBundle> loadedAssetBundles;
    std::map<std::string, Task<LoadedBundle>> loadingAssetBundles;
    std::set<std::string> AllLoadedBundles;
    std::vector<PackItem> failedAssets;

    std::map<std::string, LoadedAsset, std::less<>> loadedAssets;
    /// Of bundles that were unloaded without their objects.
    std::vector<Ref<SceneObject>> keptTemplates;
};

}  // namespace tavrik
