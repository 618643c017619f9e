/*
 * Loads one small game first as a published game and then as a draft, with the requests passing
 * through a proxy in front of a local server. The fixture records each change of the loading bar
 * and derives the bundle names from the proxy's request lines. The tests compare those two records
 * with the expected steps, with a second start that should reuse its bundles, and with a load in
 * which one bundle is missing.
 */
#include <set>

#include "assets/model/x_assets.h"
#include "catalogue/elements/game_element_cache.h"
#include "engine/io/files.h"
#include "engine/io/text.h"
#include "game/play/game_manager.h"
#include "game/scenes/async_scene_loader.h"
#include "game/scenes/scene_controller.h"
#include "game/scenes/scene_snapshot.h"
#include "multiplayer/connection/host_options.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/save_game_controller.h"
#include "server/local_server.h"
#include "tests/journeys/game_journey.h"
#include "tests/support/fault_proxy.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/game/gui.h"

namespace tavrik {
namespace {

/// A small game, loaded as a published one and as a draft, on a server that counts what it is asked for.
class LoadingJourney : public GameJourney {
protected:
    // The crate and the oak stand in the scene, while the barrel is only in the inventory, so a
    // request for x_barrel shows that inventory assets are loaded too.
    LoadingJourney() {
        PutPlayer();
        Put("x_crate", {2, 0, 3});
        Put("x_oak", {-3, 0, 4});
        game.inventoryAssets.push_back({.slug = "x_barrel", .title = "Barrel"});
    }

    void OpenDraft() {
        StartHere(Edition::Phone);
        // The draft's content comes from this file, as the GameData passed below carries only the
        // id. It has to be written before BuildDraft.
        WriteFile(DraftUtils::DraftFilePath(game.id), game.ToText());
        GameData draft;
        draft.id = game.id;
        AsyncSceneLoader::BuildDraft(draft, true);
        // Build mode alone is not enough: the scene must have finished loading and the loading
        // screen must be gone, or the checks would run too early.
        UntilLoaded([] { return Gui::IsBuildMode() && !SceneController::IsLoading() && !LoadingScreen::IsVisible(); });
    }

    void StartHere(Edition edition) {
        // The client talks to the proxy instead of the server, which is what makes requests
        // countable and faults injectable.
        Start({.edition = edition, .serverUrl = proxy.Url()});
        Await(GameElementCache::AwaitInitialization());
        app.Wait(1);
    }

    /// Steps until the condition holds, noting each new fill of the loading bar.
    void UntilLoaded(const std::function<bool()>& loaded) {
        // The fill is static and could still hold the value of an earlier load, which would be
        // noted as the first step.
        LoadingScreen::LoadingFill = 0;
        app.Until([&] {
            if (fills.empty() || fills.back() != LoadingScreen::LoadingFill) {
                fills.push_back(LoadingScreen::LoadingFill);
            }
            // Evaluated after the fill is noted, so the value of the final step is recorded as
            // well.
            return loaded();
        });
    }

    /// The bundles asked for so far, by name; the manifest is asked for at each start.
    std::multiset<std::string> BundleRequests() const {
        // A multiset keeps repeated names, so a bundle fetched twice has a count of 2.
        std::multiset<std::string> names;
        for (const FaultProxy::Request& request : proxy.Requests("/asset-bundles/")) {
            // A request line has the form "GET path HTTP/1.1", so the second word is the path, and
            // what follows its last slash is the bundle's name.
            const std::string path = Split(request.line, " ")[1];
            if (!path.ends_with("/671/671")) {
                names.insert(path.substr(path.rfind('/') + 1));
            }
        }
        return names;
    }

    /// The fills up to the end of defining the assets.
    std::vector<float> DefiningSteps() const {
        std::vector<float> steps;
        for (const float fill : fills) {
            // Leaves out the reset value 0 and allows for float rounding at 0.2. Fills of 0, 0.02,
            // 0.08, 0.2 and 0.45 would give 0.02, 0.08 and 0.2.
            if (fill > 0 && fill <= 0.2f + 1e-4f) {
                steps.push_back(fill);
            }
        }
        return steps;
    }

    // Must be declared before the proxy, whose initializer asks for the server's port; members are
    // initialized in this order and destroyed in reverse.
    server::LocalServer server{{.dataFolder = JoinPath(DataFolder(), "server")}};
    FaultProxy proxy{server.Port()};
    std::vector<float> fills;
};

MATCHER_P(Near, expected, "") {
    return std::abs(arg - expected) < 1e-4f;
}

TEST_F(LoadingJourney, TheBarStepsThroughTheAssetsAndNoBundleIsFetchedAgainAfterARestart) {
    std::multiset<std::string> firstRun;
    RunInChild([&] {
        StartHere(Edition::Web);
        GameData published;
        published.id = published.slug = game.id;
        published.title = game.name;
        AsyncSceneLoader::Play(published, {}, std::make_shared<SaveGame>(game));
        UntilLoaded([] { return Gui::IsGameplayActive() && GameManager::IsRunning() && !LoadingScreen::IsVisible(); });
        EXPECT_THAT(DefiningSteps(), testing::ElementsAre(Near(0.02f), Near(0.08f), Near(0.17f), Near(0.2f)));
        EXPECT_TRUE(std::ranges::is_sorted(fills));
    });
    firstRun = BundleRequests();
    // Without this, an empty set of requests would let the loops below pass without checking
    // anything.
    ASSERT_GT(firstRun.count("x_crate"), 0u);
    for (const std::string& name : firstRun) {
        EXPECT_EQ(firstRun.count(name), 1u) << name;
    }

    OpenDraft();
    // The draft has one step more than the published game, at 0.13.
    EXPECT_THAT(DefiningSteps(), testing::ElementsAre(Near(0.02f), Near(0.08f), Near(0.13f), Near(0.17f), Near(0.2f)));
    EXPECT_TRUE(std::ranges::is_sorted(fills));
    // The first fill after the assets are defined may not jump beyond 0.6.
    const auto loading = std::ranges::find_if(fills, [](float fill) { return fill > 0.2f + 1e-4f; });
    ASSERT_NE(loading, fills.end());
    EXPECT_LE(*loading, 0.6f + 1e-4f);

    const std::multiset<std::string> bothRuns = BundleRequests();
    for (const std::string& name : firstRun) {
        // The proxy has counted since the first run, so a count still at 1 means that the second
        // start asked for none of these bundles.
        EXPECT_EQ(bothRuns.count(name), 1u) << name << " was fetched again";
    }
    EXPECT_GT(bothRuns.count("x_barrel"), 0u);
}

TEST_F(LoadingJourney, AnAssetWhoseBundleIsGoneEndsTheLoadAndStaysInTheDraft) {
    // The trailing space matches the end of the path in the request line, so a bundle whose name
    // merely begins with x_oak is not hit.
    proxy.Inject("/671/x_oak ", Fault::NotFound);
    OpenDraft();
    app.Wait(2);
    EXPECT_TRUE(app.IsVisible("Some assets could not be loaded. They stay in your draft."));
    EXPECT_TRUE(X_Assets::GetAssetsBySlug("x_oak", true).empty());
    ASSERT_EQ(X_Assets::GetAssetsBySlug("x_crate", true).size(), 1u);

    // The oak has no object in the scene, so the snapshot must get it from elsewhere, with the
    // position that the fixture gave it.
    const auto saved = SceneSnapshot::CreateNewSnapshot(game.id)->SaveGame;
    const auto oak = std::ranges::find(saved->assetsInScene, "x_oak", &SaveGameSceneAsset::slug);
    ASSERT_NE(oak, saved->assetsInScene.end());
    // The parentheses keep the preprocessor from splitting the macro's argument at the commas
    // inside the braces.
    EXPECT_EQ(oak->position, (Vector3{-3, 0, 4}));
}

}  // namespace
}  // namespace tavrik
