/*
 * Fetches the bundle manifest for the built version, keeps it in memory and answers lookups of
 * names and hashes from it. A fetch runs as a routine that downloads the manifest, writes it to
 * the data folder and parses it from there, then calls one of two handlers. Lookups work before
 * that too, with the answers described below.
 */
#include "catalogue/bundles/tavrik_asset_bundles_utils.h"

#include "catalogue/bundles/asset_bundle.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "core/config/app_config.h"
#include "core/config/constants.h"
#include "core/diagnostics/logging.h"
#include "core/timing/routines.h"
#include "engine/io/files.h"
#include "engine/io/format.h"
#include "engine/net/http.h"

namespace tavrik {

void TavrikAssetBundlesUtils::TryFetchingAssetBundleManifest() {
    InitRemoteAssetBundleManifest(nullptr, [] {
        Logging::LogCrashReportException("[Asset Bundle Manifest Routine]:Asset Bundle Manifest Failed To Fetched");
    });
}

// While a download is running a further call does nothing, and its handlers are not called.
void TavrikAssetBundlesUtils::InitRemoteAssetBundleManifest(Handler<> onSuccess, Handler<> onFailure) {
    if (!IsDownloadingManifest()) {
        fetch = Routines::StartRoutine(Fetch(std::move(onSuccess), std::move(onFailure)));
    }
}

// With local paths, success only means that the app's resources hold an entry for this version; no
// manifest is read. Otherwise a manifest already fetched spares the download.
Task<> TavrikAssetBundlesUtils::Fetch(Handler<> onSuccess, Handler<> onFailure) {
    const bool succeeded = AppConfig::Instance().loadAssetBundlesFromLocalPaths
                               ? ResourceSet::App().Has(Format("bundles/{0}", BuildAssetBundleVersion))
                               : IsManifestFetched() || co_await GetRemoteAssetBundleManifest();
    (succeeded ? onSuccess : onFailure)();
}

Task<bool> TavrikAssetBundlesUtils::GetRemoteAssetBundleManifest() {
    constexpr double TimeoutSeconds = 60;
    const std::string name = std::to_string(BuildAssetBundleVersion);
    const std::string address = TavrikAssetBundles::GetAssetBundleUri(name);
    const HttpResponse response = co_await Http::Send({.url = address, .timeoutSeconds = TimeoutSeconds});
    if (!response.IsValid()) {
        Logging::LogCrashReportException(
            Format("[Asset Bundle Manifest Routine] Manifest can't be loaded due to network error: {0}: {1}", address,
                   response.error));
        co_return false;
    }
    const std::string path = JoinPath(DataFolder(), name);
    // Written before it is read, since ReadRemoteAssetBundleNames takes its data from the path.
    WriteFile(path, response.body);
    ReadRemoteAssetBundleNames(path);
    co_return true;
}

void TavrikAssetBundlesUtils::ReadRemoteAssetBundleNames(const std::string& path) {
    try {
        // Assigned only once parsing has succeeded, so a failure leaves the earlier manifest in
        // place.
        manifest = std::make_shared<BundleManifest>(UnpackedBundle::From(path, ReadFile(path)));
    } catch (const std::exception& error) {
        Logging::LogCrashReportException(
            Format("[Asset Bundle Manifest Routine]:Asset Bundle Manifest Failed to Initialize:{0}", error.what()));
        // Passed on after logging, so GetRemoteAssetBundleManifest does not report success.
        throw;
    }
}

// Without a manifest each slug counts as present, so nothing is ruled out before the list is
// known.
bool TavrikAssetBundlesUtils::IsAssetBundleInManifest(std::string_view slug) {
    if (!manifest) {
        Logging::LogCrashReportException("[Asset Bundle Manifest Routine]: Asset Bundle Manifest is not initialized");
    }
    return !manifest || manifest->Find(slug);
}

// An unknown name and an absent manifest give the same empty result.
std::string TavrikAssetBundlesUtils::GetAssetBundleHash(std::string_view name) {
    const BundleManifest::Entry* entry = manifest ? manifest->Find(name) : nullptr;
    return entry ? entry->hash : "";
}

}  // namespace tavrik
