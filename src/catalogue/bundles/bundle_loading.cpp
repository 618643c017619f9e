/*
 * Loads bundles on request, makes their main objects and unloads them again. A request waits for
 * start-up to finish; RequestBundle then returns a loaded bundle, joins a load that is under way
 * or starts one, which loads the dependencies in turn and then the bundle itself, from the cache
 * or else by download. Reading, unpacking and storing run on workers, while the making of objects
 * is spread over frames by AwaitFrameShare. What is loaded, loading or failed is kept in the one
 * BundleState, which start-up fills with the manifest and the cache.
 */
#include <algorithm>
#include <chrono>

#include "assets/model/x_item.h"
#include "catalogue/bundles/bundle_state.h"
#include "catalogue/bundles/making_pace.h"
#include "core/diagnostics/logging.h"
#include "core/helpers/x_asset_util.h"
#include "engine/animation/animator_controller.h"
#include "engine/io/format.h"
#include "engine/net/http.h"
#include "engine/object/scope_exit.h"
#include "engine/render/texture.h"
#include "engine/scene/frame_loop.h"
#include "engine/tasks/clock.h"
#include "engine/tasks/workers.h"
#include "engine/templates/template_document.h"
#include "game/play/game_manager.h"
#include "game/scenes/scene_controller.h"
#include "ui/framework/loading/loading_screen.h"

namespace tavrik {
namespace {

using LoadedBundle = BundleState::LoadedBundle;

// Declared ahead because it and LoadWithDependencies call each other.
Task<LoadedBundle> RequestBundle(std::string name);

// Tells the failure report which game was open: empty without a current game, and without the
// title in build mode.
std::string LoadContext() {
    const auto& game = GameManager::CurrentGame;
    if (!game) {
        return {};
    }
    return SceneController::IsLoadingBuildMode ? "Draft ID :" + game->id
                                               : "Game ID :" + game->id + ", Game Title : " + game->title;
}

std::optional<UnpackedBundle> UnpackCached(const IAssetBundleCaching& caching, const BundleManifest::Entry& entry) {
    try {
        const auto archive = caching.Read(BundleState::CacheKey(entry));
        return archive ? std::optional(UnpackedBundle::From(entry.name, *archive)) : std::nullopt;
    } catch (const std::exception&) {
        // A damaged copy is downloaded again.
        return std::nullopt;
    }
}

Task<std::shared_ptr<AssetBundle>> LoadAssetBundle(BundleManifest::Entry entry) {
    const auto caching = BundleState::Get().caching;
    // Shared between this coroutine and the worker's lambda. Each co_await ends before the slot is
    // looked at, so it needs no lock.
    auto unpacked = std::make_shared<std::optional<UnpackedBundle>>();
    co_await RunOnWorker([=] { *unpacked = UnpackCached(*caching, entry); });
    if (!*unpacked) {
        HttpResponse response = co_await Http::Get(TavrikAssetBundles::GetAssetBundleUri(entry.name));
        if (!response.IsValid()) {
            throw ContentError(response.error);
        }
        co_await RunOnWorker([=, archive = std::move(response.body)] {
            *unpacked = UnpackedBundle::From(entry.name, archive);
            // Reached only after the archive has unpacked, so a damaged download throws before it
            // can enter the cache.
            caching->Store(BundleState::CacheKey(entry), archive);
        });
    }
    co_return std::make_shared<AssetBundle>(std::move(**unpacked));
}

// The slug decides about textures before any template is opened. The rest are told apart by the
// root tag of the main template: a controller, or an object, which is returned as its X_Item
// component if it has one.
LoadedAsset LoadMainObject(const AssetBundle& bundle) {
    ResourceSet& resources = *bundle.resources;
    if (XAssetUtil::IsTextureSlug(bundle.name)) {
        const auto texture = resources.Load<Texture>(bundle.main);
        texture->name = XAssetUtil::GetTextureNameFromSlug(bundle.name);
        return texture;
    }
    if (resources.Load<TemplateDocument>(bundle.main + ".xml")->root.tag == "AnimatorController") {
        return resources.Load<AnimatorController>(bundle.main);
    }
    const Ref<SceneObject> object = resources.LoadTemplate(bundle.main);
    const Ref<X_Item> item = object->GetComponent<X_Item>();
    return item ? LoadedAsset(item) : LoadedAsset(object);
}

/// While no loading screen shows, the main thread makes the objects of the bundles that have arrived while its frame
/// has taken less than this, and the rest wait for the next frames: a character takes 3-10 ms, and several that arrived
/// together made one frame of 30-55 ms as the user worked. A bundle waits when what its making is likely to take would
/// carry the frame past this, counted from the frame's start, so that a frame that did other work, as the library's
/// opening of 3-4 ms, makes less; one that has waited goes first in a later frame, whatever it takes. Behind a loading
/// screen, loading takes every frame it needs.
constexpr std::chrono::duration<double, std::milli> FrameShare{8};

/// The last frame in which a bundle's objects were made.
std::int64_t& FrameOfLastMaking() {
    static std::int64_t frame = -1;
    return frame;
}

MakingPace& Pace() {
    static MakingPace pace;
    return pace;
}

/// What making the bundle's objects is likely to take: nothing once they are made.
std::chrono::duration<double, std::milli> ExpectedMaking(const AssetBundle& bundle) {
    if (TavrikAssetBundles::HasLoadedAsset(bundle.name)) {
        return {};
    }
    // A rate times the size: at 0.00001 ms per byte, 400,000 bytes are expected to take 4 ms.
    return std::chrono::duration<double, std::milli>(Pace().MillisecondsPerByte(bundle.name, bundle.bytes) *
                                                     static_cast<double>(bundle.bytes));
}

/// Until this frame has room for making the bundle's objects.
Task<> AwaitFrameShare(const AssetBundle& bundle) {
    for (bool waited = false; !LoadingScreen::IsVisible(); waited = true) {
        // After one wait the cost no longer counts, provided that nothing else was made in this
        // frame. Without this, a bundle expected to take longer than the whole share would wait
        // for as long as no loading screen shows.
        if (waited && FrameOfLastMaking() != Clock::FrameCount()) {
            co_return;
        }
        const std::chrono::duration<double, std::milli> taken =
            std::chrono::steady_clock::now() - FrameLoop::StepBegan();
        // With 3 ms of the frame gone, a bundle expected to take 4 ms goes now, as 7 is within 8;
        // one expected to take 6 ms waits, as 9 is not.
        if (taken + ExpectedMaking(bundle) <= FrameShare) {
            co_return;
        }
        co_await NextFrame();
    }
}

void ListMainObject(const AssetBundle& bundle) {
    // Looked up again here, since another request may have made the same object during the wait.
    if (!TavrikAssetBundles::HasLoadedAsset(bundle.name)) {
        const auto start = std::chrono::steady_clock::now();
        TavrikAssetBundles::AddAssetToLoadedList(bundle.name, LoadMainObject(bundle));
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        // Set only when something was really made, so a bundle whose object existed already does
        // not use up the turn of one that waits.
        FrameOfLastMaking() = Clock::FrameCount();
        Pace().Add(bundle.name, bundle.bytes, took.count());
    }
}

Task<LoadedBundle> LoadWithDependencies(std::string name) {
    BundleState& state = BundleState::Get();
    // Runs however the load ends, also by an exception, so that a failed bundle can be asked for
    // again and IsLoadingAssets does not stay true.
    const ScopeExit unmark([&] { state.loadingAssetBundles.erase(name); });
    const BundleManifest::Entry* entry = state.manifest->Find(name);
    if (!entry) {
        throw ContentError(Format("[TavrikAssetBundles] Asset bundle '{0}' not in manifest!", name));
    }
    BundleState::LogVerbose("Loading asset bundle: " + name);

    // A cycle throws here, before any dependency is requested; otherwise the loads in it would
    // wait for each other. The order also means that what a dependency needs is loaded before the
    // loop reaches it.
    LoadedBundle loaded{.dependencies = state.manifest->AllDependencies(name)};
    std::vector<std::shared_ptr<AssetBundle>> needed;
    for (const std::string& dependency : loaded.dependencies) {
        needed.push_back((co_await RequestBundle(dependency)).bundle);
        co_await AwaitFrameShare(*needed.back());
        ListMainObject(*needed.back());
    }
    // Only the dependencies have had their main objects made so far. That of the bundle itself is
    // left to GetRemoteAssetBundle, which waits for a frame's share of its own.
    loaded.bundle = co_await LoadAssetBundle(*entry);
    for (const auto& dependency : needed) {
        loaded.bundle->resources->DependOn(dependency->resources);
    }
    BundleState::LogVerbose("Loaded asset bundle: " + name);
    // Recorded last, with the dependencies linked, so that no other request finds a bundle that is
    // half set up.
    co_return state.loadedAssetBundles[name] = loaded;
}

Task<LoadedBundle> RequestBundle(std::string name) {
    BundleState& state = BundleState::Get();
    if (const auto loaded = state.loadedAssetBundles.find(name); loaded != state.loadedAssetBundles.end()) {
        co_return loaded->second;
    }
    const auto loading = state.loadingAssetBundles.find(name);
    // A second request for a bundle on its way awaits the same task, so it is not fetched twice.
    const auto task = loading == state.loadingAssetBundles.end() ? LoadWithDependencies(name) : loading->second;
    // A load that ended without waiting has already taken its mark away; marking it now would
    // leave the name in loadingAssetBundles for good.
    if (task.IsRunning()) {
        state.loadingAssetBundles.emplace(name, task);
    }
    co_return co_await task;
}

// A failed load does not reach the caller as an exception: it is logged, the item joins
// failedAssets, and the result is whatever is listed for the slug.
Task<LoadedAsset> GetRemoteAssetBundle(PackItem item) {
    BundleState& state = BundleState::Get();
    if (!XAssetUtil::IsValidSlug(item.slug)) {
        Logging::LogError("[TavrikAssetBundles] No valid asset bundle name provided!");
        co_return LoadedAsset{};
    }
    state.AllLoadedBundles.insert(item.slug);
    // Start-up sets this even when it got no manifest, so the wait ends and the check below
    // reports the lack.
    co_await Until([&] { return state.isInitialized; });
    try {
        if (!state.manifest) {
            throw ContentError("[TavrikAssetBundles] Asset Bundle Manifest not loaded!");
        }
        // An object can stay listed after its bundle was unloaded, and then serves without loading
        // the bundle again.
        if (!TavrikAssetBundles::HasLoadedAsset(item.slug)) {
            const LoadedBundle loaded = co_await RequestBundle(item.slug);
            co_await AwaitFrameShare(*loaded.bundle);
            ListMainObject(*loaded.bundle);
        }
    } catch (const std::exception& error) {
        BundleState::LogVerbose("Loading asset bundle failed: " + item.slug);
        Logging::LogCrashReportException(
            Format("[TavrikAssetBundles] Failed loading asset bundle: {0}, {1}, Error: {2}", item.slug, LoadContext(),
                   error.what()));
        state.failedAssets.push_back(item);
    }
    co_return TavrikAssetBundles::GetLoadedAssetBySlug(item.slug);
}

}  // namespace

Task<LoadedAsset> TavrikAssetBundles::LoadRequiredAsset(PackItem item) {
    return KeepRunning(GetRemoteAssetBundle(std::move(item)));
}

bool TavrikAssetBundles::IsAssetBundleLoading(const std::string& name) {
    return BundleState::Get().loadingAssetBundles.contains(name);
}

bool TavrikAssetBundles::IsAssetBundleLoaded(const std::string& name) {
    return BundleState::Get().loadedAssetBundles.contains(name);
}

bool TavrikAssetBundles::IsLoadingAssets() {
    return !BundleState::Get().loadingAssetBundles.empty();
}

// The lists hold dependencies at any depth, so indirect users count too. With A needing B, B
// needing C and all three loaded, C has 2 and B has 1.
int TavrikAssetBundles::GetReferenceCounter(const std::string& name) {
    return static_cast<int>(std::ranges::count_if(BundleState::Get().loadedAssetBundles, [&](const auto& other) {
        return std::ranges::count(other.second.dependencies, name) > 0;
    }));
}

// False means that the bundle was not loaded. Where everything is kept, the answer is true though
// nothing is unloaded.
bool TavrikAssetBundles::UnloadBundle(const std::string& name, UnloadAssetBundleOptions options) {
    if (BundleState::KeepsEverything()) {
        return true;
    }
    BundleState& state = BundleState::Get();
    if (options.UnloadAllLoadedObjects) {
        RemoveAssetFromLoadedList(name);
    }
    // Taken out before the dependencies are counted, so that this bundle no longer counts as a
    // user of them.
    const auto entry = state.loadedAssetBundles.extract(name);
    if (!entry) {
        return false;
    }
    BundleState::LogVerbose(
        Format("Unloading bundle: {0}. Including loaded objects: {1}", name, options.UnloadAllLoadedObjects));
    const auto& [bundle, dependencies] = entry.mapped();
    if (options.UnloadAllLoadedObjects) {
        bundle->resources->DestroyTemplates();
    }
    // The state gives up the bundle here, so the templates that it still has are held separately.
    std::ranges::copy(bundle->resources->Templates(), std::back_inserter(state.keptTemplates));
    for (const std::string& dependency : dependencies) {
        // Say A needs B and C, and B needs C, listed as C, B. Unloading A finds C still used by B
        // and passes over it; B then has no user, and unloading B takes C along. ForceUnload skips
        // the count.
        if (options.ForceUnload || GetReferenceCounter(dependency) == 0) {
            UnloadBundle(dependency, options);
        }
    }
    return true;
}

void TavrikAssetBundles::UnloadAllBundlesWhere(const std::function<bool(const std::string&)>& matches,
                                               UnloadAssetBundleOptions options) {
    // Goes over a copy, because UnloadBundle removes entries, those of dependencies included,
    // which would break iteration over the live map. A bundle already gone by its turn just gives
    // false.
    for (const auto& entry : std::map(BundleState::Get().loadedAssetBundles)) {
        if (matches(entry.first)) {
            UnloadBundle(entry.first, options);
        }
    }
}

void TavrikAssetBundles::UnloadAllBundles(UnloadAssetBundleOptions options) {
    UnloadAllBundlesWhere([](const std::string&) { return true; }, options);
    ClearLoadedAssets();
}

// Slugs enter this set when they are requested, so loads that are still running or have failed are
// counted too.
int TavrikAssetBundles::LoadedAssetsCount() {
    return static_cast<int>(BundleState::Get().AllLoadedBundles.size());
}

void TavrikAssetBundles::ClearAllLoadedBundles() {
    BundleState::Get().AllLoadedBundles.clear();
    BundleState::Get().failedAssets.clear();
}

}  // namespace tavrik
