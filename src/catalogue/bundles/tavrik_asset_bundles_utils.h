#pragma once

#include <memory>

#include "engine/object/event.h"
#include "engine/tasks/task.h"

namespace tavrik {

class BundleManifest;

/// Learns which bundles exist on its own, from a copy of the manifest in the data folder. The bundle manager does not
/// need it.
class TavrikAssetBundlesUtils {
public:
    static void TryFetchingAssetBundleManifest();
    /// Does nothing while a fetch is running.
    static void InitRemoteAssetBundleManifest(Handler<> onSuccess, Handler<> onFailure);
    static void CancelRemoteAssetBundleRequest() { fetch.Stop(); }

    static bool IsDownloadingManifest() { return fetch.IsRunning(); }
    static bool IsManifestFetched() { return manifest != nullptr; }
    /// Before a fetch, every slug counts as present.
    static bool IsAssetBundleInManifest(std::string_view slug);
    /// Empty for a bundle that is not known.
    static std::string GetAssetBundleHash(std::string_view name);

private:
    static Task<> Fetch(Handler<> onSuccess, Handler<> onFailure);
    static Task<bool> GetRemoteAssetBundleManifest();
    static void ReadRemoteAssetBundleNames(const std::string& path);

    static inline TaskHandle fetch;
    static inline std::shared_ptr<const BundleManifest> manifest;
};

}  // namespace tavrik
