/*
 * Brings the bundle system up and manages its cache and manifest. OnWake sets up the shared state
 * and starts Initialize, which creates the cache, gets the manifest from the server or else from
 * the cache, and then sets isInitialized, for which the loads wait. InitializeCache separately
 * empties a cache left by another bundle version and fills it with the bundles shipped with the
 * app. The remaining functions answer questions about the cache, the manifest and the ignored
 * slugs.
 */
#include <algorithm>

#include "catalogue/bundles/bundle_state.h"
#include "controls/schemes/gameplay_controls.h"
#include "core/config/constants.h"
#include "core/config/edition.h"
#include "core/config/launch_options.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "core/preferences/preference_utils.h"
#include "engine/io/format.h"
#include "engine/io/text.h"
#include "engine/net/http.h"
#include "engine/object/immortal.h"
#include "engine/tasks/workers.h"
#include "engine/templates/fields.h"
#include "savegames/records/savers.h"

namespace tavrik {
namespace {

// 1 GiB, or 1,073,741,824 bytes. The shift is done in int, where 30 is the highest that fits 32
// bits, so a larger size needs a wider left operand.
constexpr std::int64_t UsualCacheSizeBytes = 1 << 30;
constexpr int ManifestAttempts = 6;
constexpr double ManifestTimeoutSeconds = 7;
constexpr const char* DefaultAssetBundleManifestName = "DefaultAssetBundles";
// Has no version or hash, so a newer manifest replaces the older one in the cache. Keys from
// CacheKey contain slashes and cannot equal it.
constexpr const char* ManifestCacheKey = "manifest";

// Creates the cache at its first use. Code that takes BundleState's caching directly relies on
// this having been called before.
IAssetBundleCaching& Caching() {
    auto& caching = BundleState::Get().caching;
    if (!caching) {
        caching = std::make_shared<CachingDefault>(JoinPath(DataFolder(), "bundles"));
        caching->MaximumSizeBytes = UsualCacheSizeBytes;
    }
    return *caching;
}

std::shared_ptr<const BundleManifest> ReadManifest(std::string_view archive) {
    return std::make_shared<BundleManifest>(UnpackedBundle::From("manifest", archive));
}

void EnsureValidCache() {
    const bool isStale = !TavrikPreferenceUtils::IsAssetBundleVersionStored() ||
                         TavrikPreferenceUtils::AssetBundleVersion() != BuildAssetBundleVersion;
    if (isStale) {
        TavrikPreferenceUtils::SetAssetBundleVersion(BuildAssetBundleVersion);
        // This also drops the stored manifest, whose key does not tell versions apart, and resets
        // the primed mark, so that InitializeCache primes again.
        TavrikAssetBundles::ClearCache();
    }
}

/// Puts the bundles that ship with the app into the cache, so that the first game need not download them.
void PrimeCache() {
    const std::string folder = DefaultAssetBundleManifestName;
    const std::string manifestPath = JoinPath(folder, DefaultAssetBundleManifestName);
    std::shared_ptr<const BundleManifest> shipped;
    try {
        shipped = ReadManifest(ResourceSet::App().Read(manifestPath));
    } catch (const std::exception&) {
        Logging::LogError("[TavrikAssetBundles] Failed loading default manifest at: " + manifestPath);
        return;
    }
    // Set once the shipped manifest has been read but before the bundles are stored. An unreadable
    // manifest is thus tried again at the next start, while a single bundle that fails is skipped
    // and downloaded when needed.
    TavrikPreferenceUtils::SetAssetBundleCachePrimed(true);
    for (const auto& [name, entry] : shipped->Entries()) {
        try {
            // The key comes from the shipped manifest, so the copy is found later only while the
            // manifest in use gives that bundle the same hash.
            Caching().Store(BundleState::CacheKey(entry), ResourceSet::App().Read(JoinPath(folder, name)));
        } catch (const std::exception&) {
            Logging::LogError("[TavrikAssetBundles] Failed caching default bundle: " + name);
        }
    }
}

/// Null after a failure, which has been recorded.
Task<std::shared_ptr<const BundleManifest>> DownloadManifest(int attempt) {
    // The manifest is itself a bundle, named after the version: for version 12 the address ends in
    // 12/12.
    const std::string address = TavrikAssetBundles::GetAssetBundleUri(std::to_string(BuildAssetBundleVersion));
    BundleState::LogVerbose(Format("Loading manifest from: {0} (Attempt: {1})", address, attempt));
    const HttpResponse response = co_await Http::Send({.url = address, .timeoutSeconds = ManifestTimeoutSeconds});
    if (!response.IsValid()) {
        Logging::LogCrashReportException(
            Format("[TavrikAssetBundles] Failed loading manifest from '{0}': {1}", address, response.error));
        co_return nullptr;
    }
    try {
        co_return co_await RunOnWorker([archive = response.body, caching = BundleState::Get().caching] {
            const auto manifest = ReadManifest(archive);
            // A missing copy also compares as different and is stored. An equal one is not written
            // again, but reading it renews its file time, which keeps it from being among the
            // oldest when room is made.
            if (caching->Read(ManifestCacheKey) != archive) {
                caching->Store(ManifestCacheKey, archive);
            }
            return manifest;
        });
    } catch (const std::exception&) {
        Logging::LogCrashReportException("[TavrikAssetBundles] Failed loading manifest bundle!!");
    }
    co_return nullptr;
}

// Null without a report when nothing is stored; a copy that cannot be read as a manifest is
// reported.
std::shared_ptr<const BundleManifest> CachedManifest() {
    try {
        const auto archive = Caching().Read(ManifestCacheKey);
        return archive ? ReadManifest(*archive) : nullptr;
    } catch (const std::exception&) {
        Logging::LogCrashReportException("[TavrikAssetBundles] Loaded manifest is null!");
        return nullptr;
    }
}

/// Without the server, the last one that was seen serves the bundles in the cache.
Task<> LoadManifest() {
    auto& manifest = BundleState::Get().manifest;
    // The cached copy is tried after each failed download, so further attempts happen only when
    // there is none to use. In the worst case six requests of 7 s each time out, which takes about
    // 42 s.
    for (int attempt = 1; attempt <= ManifestAttempts && !manifest; ++attempt) {
        manifest = co_await DownloadManifest(attempt);
        manifest = manifest ? manifest : CachedManifest();
    }
    if (manifest) {
        BundleState::LogVerbose("Manifest loaded");
    } else {
        Logging::LogCrashReportException("[TavrikAssetBundles] Too many Failed attempts loading manifest!");
    }
}

}  // namespace

BundleState& BundleState::Get() {
    return Immortal<BundleState>();
}

bool BundleState::KeepsEverything() {
    return LaunchOptions::IsGamePlayer();
}

// For version 12, name props/tree and hash ab12 the key is 12/props/tree/ab12. A changed hash
// gives a new key, so an outdated copy is not found any more and stays until room is needed.
std::string BundleState::CacheKey(const BundleManifest::Entry& entry) {
    return Format("{0}/{1}/{2}", BuildAssetBundleVersion, entry.name, entry.hash);
}

void BundleState::LogVerbose(const std::string& message) {
    Logging::Log("[TavrikAssetBundles] " + message);
}

TAVRIK_REGISTER(TavrikAssetBundles);
TAVRIK_REGISTER(AssetBundlesLoader);

void AssetBundlesLoader::Initialization() {
    if (!Instance) {
        Instance = this;
    }
}

void TavrikAssetBundles::OnWake() {
    BundleState& state = BundleState::Get();
    // The first instance stays; a later one destroys its own object before it touches the shared
    // state.
    if (state.instance) {
        Logging::Log("Multiple instances of TavrikAssetBundles", LogLevel::Warning);
        Destroy(sceneObject);
        return;
    }
    BundleState::LogVerbose("Initializing...");
    state.instance = this;
    sceneObject->KeepAcrossScenes();
    sceneObject->GetOrAddComponent<AssetBundlesLoader>()->Initialization();
    for (const std::string& slug : ControlsInterfaceTemplateSettings::LoadFromResources()->AllTemplateSlugs()) {
        IgnoreAssetSlug(slug);
    }
    ClearAllLoadedBundles();
    state.assetDependencies =
        JsonSaver::LoadFromResources<BundleDependencies>("X_Asset_Dependencies").value().CreateDictionary();
    // Started last, so that a load released by isInitialized finds the ignored slugs and the
    // dependency table in place.
    StartRoutine(Initialize());
}

Task<> TavrikAssetBundles::Initialize() {
    // Must come before LoadManifest, whose download takes the cache from the state without
    // creating it.
    Caching();
    co_await LoadManifest();
    // Set whether or not a manifest came, since requests would otherwise wait for ever instead of
    // failing with a report.
    BundleState::Get().isInitialized = true;
    BundleState::LogVerbose("Initialized!");
}

void TavrikAssetBundles::InitializeCache() {
    static bool isCacheInitialized = false;
    if (std::exchange(isCacheInitialized, true)) {
        return;
    }
    // Comes before the check for priming, because clearing a stale cache resets that mark.
    EnsureValidCache();
    if (TavrikPreferenceUtils::IsAssetBundleCachePrimed()) {
        BundleState::LogVerbose("Cache already primed...");
        return;
    }
    PrimeCache();
    BundleState::LogVerbose(Format("Cache primed. Bytes used: {0}", CacheSpaceUsedBytes()));
}

void TavrikAssetBundles::ClearCache() {
    Caching().ClearCache();
    TavrikPreferenceUtils::SetAssetBundleCachePrimed(false);
    BundleState::LogVerbose("Cache cleared");
}

std::int64_t TavrikAssetBundles::MaximumCacheSizeBytes() {
    return Caching().MaximumSizeBytes;
}

// Removes nothing by itself: after the limit is lowered, files go when a later store needs the
// room.
void TavrikAssetBundles::SetMaximumCacheSizeBytes(std::int64_t bytes) {
    Caching().MaximumSizeBytes = bytes;
}

// Adds up the folder's files at each call, and waits while a store is writing.
std::int64_t TavrikAssetBundles::CacheSpaceUsedBytes() {
    return Caching().BytesUsed();
}

std::int64_t TavrikAssetBundles::CacheSpaceFreeBytes() {
    return Caching().BytesFree();
}

bool TavrikAssetBundles::IsManifestPresent() {
    return BundleState::Get().manifest != nullptr;
}

// Also false while the manifest has not arrived, so it does not prove that a bundle does not
// exist.
bool TavrikAssetBundles::IsAssetBundleInManifest(std::string_view name) {
    return IsManifestPresent() && BundleState::Get().manifest->Find(name);
}

// Escaping turns props/tree into props%2Ftree, and the slash is then put back so that it still
// separates folders. The base address is joined to the version directly, so it must bring its own
// separator.
std::string TavrikAssetBundles::GetAssetBundleUri(std::string_view name) {
    return Format("{0}{1}/{2}", WebConstants::ASSETBUNDLES_URL(), BuildAssetBundleVersion,
                  Replace(UrlEscape(name), "%2F", "/"));
}

void TavrikAssetBundles::IgnoreAssetSlug(std::string slug) {
    BundleState::Get().ignoredAssetSlugs.insert(std::move(slug));
}

bool TavrikAssetBundles::IsAssetSlugIgnored(const std::string& slug) {
    return BundleState::Get().ignoredAssetSlugs.contains(slug);
}

// The slugs that OnWake has ignored come from these same settings, so they are answered from the
// app's resources and not from a bundle.
Ref<ControlsInterface> TavrikAssetBundles::GetControlsInterfaceBySlug(std::string_view slug) {
    return ControlsInterfaceTemplateSettings::LoadFromResources()->GetTemplate(slug);
}

}  // namespace tavrik
