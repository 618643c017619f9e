/*
 * Drives the asset library, the tray under it and the screens behind locked assets with taps,
 * typing and drags, then compares what is on screen with what would be saved. A test fills the
 * game's inventory first and opens the editor after that, because the editor starts from those
 * entries. State is read back as lists of slugs from the live panel, the inventory or a fresh
 * snapshot, so one comparison covers content, order and duplicates. Many steps finish later than
 * the tap that starts them, so the waits between tap and check are part of what is tested.
 */
#include <algorithm>

#include "assets/model/x_assets.h"
#include "backend/accounts/authenticator.h"
#include "core/messages/conditions.h"
#include "economy/ads/ad_service.h"
#include "economy/wallet/economy_service.h"
#include "engine/io/files.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/layout/ui_rect.h"
#include "game/scenes/scene_snapshot.h"
#include "savegames/save_game_controller.h"
#include "server/administration.h"
#include "tests/editor/editor_journey.h"
#include "ui/account/consent/gdpr_service.h"
#include "ui/editor/inventory/inventory.h"
#include "ui/editor/inventory/inventory_item.h"
#include "ui/editor/library/asset_library_item.h"
#include "ui/editor/library/main_assets_library_panel.h"
#include "ui/editor/studio/library/studio_library.h"
#include "ui/framework/cells/preview_game_element_item.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/gui.h"
#include "ui/menu/shop/asset_pack_preview.h"
#include "ui/menu/shop/asset_pack_shop.h"

namespace tavrik {
namespace {

using Slugs = std::vector<std::string>;

class LibraryJourney : public EditorJourney {
protected:
    // Appends to the game's inventory and only then opens the editor, so the slugs count as
    // already chosen and show up ticked in the library. The order given is the order that the tray
    // and the save are later expected to keep.
    void BuildWith(const Slugs& inventory, Edition edition = Edition::Phone) {
        for (const std::string& slug : inventory) {
            game.inventoryAssets.push_back({.slug = slug, .title = slug});
        }
        Edit(edition);
    }

    // Follows the order of the inventory's items, so comparing the result with a list also checks
    // the order of the tray.
    static Slugs InBar() {
        Slugs slugs;
        std::ranges::transform(Inventory::Instance()->Items(), std::back_inserter(slugs),
                               [](auto& one) { return one->Slug; });
        return slugs;
    }

    // Walks the tile components that are under the panel at this moment, so the result changes
    // with paging, searching and categories and must be fetched again after each. Duplicates are
    // kept, which lets callers notice a page that was added twice. With onlyTicked false the
    // condition holds for each tile.
    static Slugs Tiles(bool onlyTicked = false) {
        Slugs slugs;
        for (const AssetLibraryItem* tile : Gui::MainAssetsLibraryPanel->GetComponentsInChildren<AssetLibraryItem>()) {
            if (tile->IsOn || !onlyTicked) {
                slugs.push_back(tile->GameElement.slug);
            }
        }
        return slugs;
    }

    static std::vector<Ref<X_Asset>> Crates() { return X_Assets::GetAssetsBySlug("x_crate", true); }
};

TEST_F(LibraryJourney, TheLibraryPagesFiltersAndSearches) {
    BuildWith({"x_crate"});
    app.Tap("CollectionButton");
    app.Wait(0.2);
    EXPECT_EQ(Tiles().size(), 20);
    // On the phone the open library blocks the editor camera; the end of the test checks that
    // closing it gives the camera and the controls back.
    EXPECT_FALSE(ConditionHandler::EditorCamera.IsAllowed());

    // Position 0 is the lower end of the list, where LoadMore can be reached.
    Gui::MainAssetsLibraryPanel->Scroll()->SetVerticalPosition(0);
    app.Tap("LoadMore");
    Slugs shown = Tiles();
    // std::ranges::unique drops only neighbouring equals, so the list is sorted first. The length
    // up to the returned tail is the number of distinct slugs: 20 from the first page and 20 new
    // ones make 40, while a page loaded twice would leave it at 20.
    std::ranges::sort(shown);
    EXPECT_EQ(std::ranges::unique(shown).begin() - shown.begin(), 40);

    app.Tap("Search");
    // Two letters do not start a search, so even after a full second the 40 tiles stand.
    app.Type("cr");
    app.Wait(1);
    EXPECT_EQ(Tiles().size(), 40);
    // Typing adds to the text already in the box, which now reads "crate". The search waits for a
    // pause: 0.3 seconds after the last letter the old tiles are still there, and 0.7 seconds
    // after it the result has replaced them.
    app.Type("ate");
    app.Wait(0.3);
    EXPECT_EQ(Tiles().size(), 40);
    app.Wait(0.4);
    EXPECT_LT(Tiles().size(), 20);
    // The crate came in through the inventory, so its tile is ticked without having been tapped.
    EXPECT_EQ(Tiles(true), Slugs{"x_crate"});

    // The page of a category that has been left again must not turn up.
    Gui::MainAssetsLibraryPanel->SetCategoryFilter(1);
    // No wait separates this from the filter set just before, so that the first category is left
    // while its page may still be on the way.
    app.Tap("Categories");
    app.Tap("Creatures");
    app.Until("Grid/x_cow");
    // Leaves time for a late page to arrive; without it the count of 0 below could pass too early.
    app.Wait(1);
    EXPECT_EQ(std::ranges::count(Tiles(), "x_knight"), 0);
    EXPECT_EQ(std::ranges::count(Tiles(), "x_cow"), 1);

    app.Tap("CloseLibrary");
    EXPECT_TRUE(ConditionHandler::EditorCamera.IsAllowed());
    EXPECT_TRUE(ConditionHandler::Controls.IsAllowed());
}

TEST_F(LibraryJourney, WhatIsTickedBecomesTheBarAndIsSaved) {
    // The last slug has no asset to load. It must stay out of the tray and yet survive in the
    // save.
    BuildWith({"x_crate", "x_oak", "x_not_on_the_server"});
    // Flips one tile: a tap ticks an unticked tile and unticks a ticked one. The 0.7 seconds
    // outlast the search delay, and the box is cleared at the end because the next word would
    // otherwise be added to this one.
    const auto toggle = [&](const std::string& word) {
        app.Tap("Search");
        app.Type(word);
        app.Wait(0.7);
        app.Tap("Grid/x_" + word);
        app.Tap("ClearSearch");
    };
    app.Tap("CollectionButton");
    // Ticked but closed without Confirm, so the cow must be missing from every list further down.
    toggle("cow");
    app.Tap("CloseLibrary");

    app.Tap("CollectionButton");
    toggle("oak");
    toggle("barrel");
    toggle("chair");
    app.Tap("Confirm");
    // Checked right after Confirm, while the new entries still load: barrel and chair are the two
    // spinners. The crate was there before, and the oak was unticked and is gone at once.
    EXPECT_EQ(Inventory::Instance()->numActiveSpinners(), 2);
    EXPECT_FALSE(app.IsVisible("CloseLibrary"));
    EXPECT_EQ(InBar().front(), "x_crate");
    EXPECT_EQ(std::ranges::count(InBar(), "x_oak"), 0);
    app.Until("Entries/x_chair");
    EXPECT_EQ(InBar(), (Slugs{"x_crate", "x_barrel", "x_chair"}));
    EXPECT_EQ(Inventory::Instance()->numActiveSpinners(), 0);

    Slugs saved;
    std::ranges::transform(SceneSnapshot::CreateNewSnapshot(game.id)->SaveGame->inventoryAssets,
                           std::back_inserter(saved), &SaveGameInventoryItem::slug);
    // The entry that could not be loaded is kept and moves behind those in the tray: it was third
    // of three and is now fourth of four.
    EXPECT_EQ(saved, (Slugs{"x_crate", "x_barrel", "x_chair", "x_not_on_the_server"}));
}

TEST_F(LibraryJourney, AnAdLockedElementIsTickedOnlyAfterAWatchedAdAndStaysUnlockedAfterARestart) {
    RewardedVideoAdController::WaitForRewardedEventTimeOut = 0.5;
    const auto pick = [&] {
        app.Tap("Search");
        app.Type("crystal");
        app.Wait(0.7);
        app.Tap("Grid/x_crystals");
    };
    // The first visit runs in a child of its own, so the unlock can reach the second visit below
    // only through what was stored.
    RunInChild([&] {
        BuildWith({"x_crate"});
        app.Tap("CollectionButton");
        pick();
        app.Until("WatchAssetAd");
        app.Tap("WatchAssetAd");
        app.Until("CloseAd");
        // Closed after 3 seconds the ad earns nothing, while the 16 seconds of the second try are
        // enough. The 2 seconds after closing are longer than the 0.5 allowed for the reward
        // event, so a reward that came late would still be caught.
        app.Wait(3);
        app.Tap("CloseAd");
        app.Wait(2);
        EXPECT_FALSE(app.IsVisible("AssetRewardTitle")) << "an ad closed early";
        EXPECT_TRUE(std::ranges::none_of(Tiles(true), [](const std::string& slug) { return slug == "x_crystals"; }));

        app.Tap("ClearSearch");
        pick();
        app.Until("WatchAssetAd");
        app.Tap("WatchAssetAd");
        app.Until("CloseAd");
        app.Wait(16);
        app.Tap("CloseAd");
        app.Until("AssetRewardTitle", 10);
        app.Tap("ConfirmAssetReward");
        app.Tap("ClearSearch");
        pick();
        EXPECT_FALSE(app.IsVisible("WatchAssetAd")) << "unlocked for good";
        // Since a tap on a ticked tile would untick it, a count of 1 also shows that the reward
        // only unlocked the element and that this last tap ticked it.
        EXPECT_EQ(std::ranges::count(Tiles(true), "x_crystals"), 1);
    });
    Edit();
    app.Tap("CollectionButton");
    pick();
    // Polled, because after the restart the tick may follow the tap with some delay.
    app.Until([] { return std::ranges::count(Tiles(true), "x_crystals") == 1; }, 5);
    EXPECT_FALSE(app.IsVisible("WatchAssetAd")) << "still unlocked after a restart";
}

TEST_F(LibraryJourney, APacksElementOpensItsPreviewUntilThePackIsBoughtAndThenIsTicked) {
    BuildWith({"x_crate"});
    GDPRService::SendAcceptedTOSRequest();
    // The acceptance has to be known to the economy service before the test goes on to coins and
    // the purchase.
    app.Until([] { return EconomyService::Instance()->EconomyUserData().acceptedTos; }, 10);
    // Books the coins directly on the server's side, which is why the balance is requested again
    // below before anything is bought.
    server::Administration(JoinPath(DataFolder(), "server")).GrantCoins(Authenticator::CurrentUser.id, 100, false);
    DateTime::AdvanceClock(6);
    Await(EconomyService::Instance()->RequestWalletBalanceAsync());
    const auto pick = [&] {
        app.Tap("Search");
        app.Type("crown");
        app.Wait(0.7);
        app.Tap("Grid/x_royal_crown");
    };
    app.Tap("CollectionButton");
    // Shows that the Locked mark is not on every tile, so its absence after the purchase means
    // something.
    EXPECT_FALSE(app.IsVisible("Grid/x_crate/Locked")) << "an element of no pack";
    pick();
    app.Until("Royal Treasure");
    const auto preview = UiManager::GetPanel<ProAssetsPreviewPanel>();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->PreviewedSlug(), "x_royal_crown") << "the element tapped, not the pack's first";
    EXPECT_TRUE(std::ranges::none_of(Tiles(true), [](const std::string& slug) { return slug == "x_royal_crown"; }));
    // Turned, the strip starts again from its first page and the preview keeps its element.
    const auto strip = [&] { return preview->GetComponentInChildren<ProAssetsPreviewGameElementButtons>(); };
    // Sideways first, then upright. The strip is looked up again on each use, so a strip rebuilt
    // by the turn is found too, and its 4 items match the pack's 4 assets.
    for (const auto& [width, height] : {std::pair{800, 450}, std::pair{450, 800}}) {
        Screen::SetWindowSize(width, height);
        app.Wait(0.5);
        EXPECT_EQ(preview->PreviewedSlug(), "x_royal_crown") << width;
        EXPECT_EQ(strip()->ActiveItems().size(), 4) << width;
        EXPECT_TRUE(strip()->ActiveItems().front()->sceneObject->IsActiveInHierarchy()) << width;
    }

    app.Tap("Buy");
    app.Until("Confirm");
    app.Tap("Confirm");
    app.Until("The pack is yours: its 4 assets are in your library.", 10);
    // The wallet is fetched anew after the purchase, on a request of its own.
    app.Until([] { return EconomyService::Instance()->LastFetchedWalletBalance().totalBalance() == 0; }, 10);
    // The first Confirm agreed to the purchase; this one dismisses the message about it.
    app.Tap("Confirm");
    app.Tap("ProAssetsPreviewPanel/Close");
    app.UntilGone("Royal Treasure");
    EXPECT_FALSE(Gui::MainAssetsLibraryPanel->sceneObject->IsActiveSelf())
        << "closing the preview closes the library under it";
    // Closing the preview closed the library as well, so it has to be opened again before the same
    // pick can tick the element.
    app.Tap("CollectionButton");
    pick();
    EXPECT_FALSE(app.IsVisible("Grid/x_royal_crown/Locked"));
    EXPECT_EQ(std::ranges::count(Tiles(true), "x_royal_crown"), 1);
}

// Studio's library stays beside the world: 36 tiles under category tabs, each dragged into the scene once its bundle
// is in, and put in the tray, where it is saved at once, with the button that its hover shows.
TEST_F(LibraryJourney, StudiosLibraryLoadsTilesIntoDraggablesAndTicksIntoTheTrayAtOnce) {
    BuildWith({"x_crate"}, Edition::Studio);
    app.Tap("LibraryTab");
    app.Until("StudioLibrary/Grid");
    // The cast gives null if the library is not Studio's own panel, and the ASSERT then stops the
    // test before the pointer is used.
    const auto panel = Ref<TavrikStudioAssetsLibraryPanel>(
        dynamic_cast<TavrikStudioAssetsLibraryPanel*>(Gui::MainAssetsLibraryPanel.Get()));
    ASSERT_TRUE(panel);
    EXPECT_TRUE(ConditionHandler::EditorCamera.IsAllowed()) << "the world stays in reach";
    ASSERT_GT(panel->CategoryToggles().size(), 3u);
    EXPECT_TRUE(panel->CategoryToggles().front()->toggle->IsOn());
    // The panel's own list and the tiles found in the scene are counted separately; a page built
    // twice would show as 72 tiles in the second count.
    EXPECT_EQ(panel->LibraryItems().size(), 36u);
    EXPECT_EQ(Tiles().size(), 36u) << "one page, loaded once";
    // Tiles become draggable only when their bundles are in, at which point the icon has faded out
    // completely.
    app.Until([&] { return !panel->IsDownloading(); });
    for (const Ref<TavrikStudioAssetLibraryItem>& tile : panel->LibraryItems()) {
        EXPECT_TRUE(tile->IsDraggable()) << tile->GameElement.slug;
        EXPECT_EQ(tile->IconAlpha(), 0) << tile->GameElement.slug;
    }

    // The hover shows the button of a tile that is not in the tray; a tap on it puts the asset there, and saves.
    const std::string bridge = "StudioLibrary/Grid/x_bridge";
    EXPECT_FALSE(app.IsVisible(bridge + "/AddToTray"));
    app.Move(app.PointOn(bridge));
    app.Wait(0.1);
    ASSERT_TRUE(app.IsVisible(bridge + "/AddToTray"));
    app.Tap(bridge + "/AddToTray");
    app.Until("Entries/x_bridge");
    const auto saved = [&] {
        Slugs slugs;
        std::ranges::transform(SceneSnapshot::CreateNewSnapshot(game.id)->SaveGame->inventoryAssets,
                               std::back_inserter(slugs), &SaveGameInventoryItem::slug);
        return slugs;
    };
    EXPECT_EQ(saved(), (Slugs{"x_crate", "x_bridge"}));
    // The pointer leaves for another tile and returns, so the button is shown by a new hover and
    // not left over from the tap.
    app.Move(app.PointOn("StudioLibrary/Grid/x_block"));
    app.Move(app.PointOn(bridge));
    app.Wait(0.1);
    EXPECT_TRUE(app.IsVisible(bridge + "/AddToTray")) << "a ticked tile keeps its button";
    // The same button now works the other way and takes the asset out of the tray, which is saved
    // at once too.
    app.Tap(bridge + "/AddToTray");
    app.UntilGone("Entries/x_bridge");
    EXPECT_EQ(saved(), Slugs{"x_crate"});

    // A tile is dragged out of the library into the world.
    app.Drag(app.PointOn("StudioLibrary/Grid/x_bridge"), PointAt({2, 0, 2}), 0.6);
    app.Wait(0.3);
    const std::vector<Ref<X_Asset>> bridges = X_Assets::GetAssetsBySlug("x_bridge", true);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_LT(Distance(bridges[0]->transform->Position(), {2, 0, 2}), 0.6f);
    EXPECT_TRUE(app.IsVisible("StudioLibrary/Grid")) << "the library stays open";

    // The end of the grid brings the next 36; a tab shows its category.
    panel->Scroll()->SetVerticalPosition(0);
    // The new page is added to the first one: 36 + 36 = 72.
    app.Until([&] { return panel->LibraryItems().size() == 72u; });
    app.Tap("Creatures");
    app.Until("StudioLibrary/Grid/x_cow");
    app.Until([&] { return !panel->IsDownloading(); });
    EXPECT_EQ(std::ranges::count(Tiles(), "x_bridge"), 0);
    EXPECT_TRUE(panel->LibraryItems().front()->IsDraggable());
}

// Studio's empty tray takes no room, and grows with its first entry.
TEST_F(LibraryJourney, StudiosEmptyTrayShowsNothingUntilAnAssetIsTicked) {
    BuildWith({}, Edition::Studio);
    app.Wait(0.5);
    // Finds the bar anew on each call, so both readings come from the current layout.
    const auto trayWidth = [] { return SceneObject::Find("InventoryBar")->GetComponent<UiRect>()->Width(); };
    EXPECT_EQ(trayWidth(), 0);
    app.Tap("LibraryTab");
    app.Until("StudioLibrary/Grid/x_bridge");
    app.Move(app.PointOn("StudioLibrary/Grid/x_bridge"));
    app.Wait(0.1);
    app.Tap("StudioLibrary/Grid/x_bridge/AddToTray");
    app.Until("Entries/x_bridge");
    app.Wait(0.2);
    // The short wait before this lets the layout settle around the new entry.
    EXPECT_GT(trayWidth(), 68);
}

// Sideways the shop stands its packs two to a row; one coin short the preview leads there and comes back after.
TEST_F(LibraryJourney, APackOneCoinShortLeadsToTheShopAndBackAtTheElementShown) {
    BuildWith({"x_crate"});
    GDPRService::SendAcceptedTOSRequest();
    app.Until([] { return EconomyService::Instance()->EconomyUserData().acceptedTos; }, 10);
    Screen::SetWindowSize(800, 450);
    app.Wait(0.5);
    app.Tap("CollectionButton");
    app.Tap("Search");
    app.Type("donut");
    app.Wait(0.7);
    app.Tap("Grid/x_blueberry_donut");
    app.Until("Sweet Treats");
    app.Tap("Buy");
    app.Tap("Confirm");
    app.Until("Not enough coins", 10);
    app.Tap("Get coins");
    app.Until("Free super like");
    // The shop takes the preview's place, so the later return has to bring the panel back with its
    // element remembered.
    EXPECT_FALSE(UiManager::IsPanelOpen<ProAssetsPreviewPanel>());

    // A holder that does not exist counts as 0 packs. Which one exists depends on the window:
    // PacksGrid sideways, Packs upright.
    const auto packsIn = [](const std::string& holder) {
        const auto group = SceneObject::Find(holder);
        return group ? group->GetComponentsInChildren<AssetPackWidget>().size() : 0;
    };
    const auto height = [](const std::string& name) {
        return SceneObject::Find(name)->GetComponent<UiRect>()->Height();
    };
    EXPECT_EQ(packsIn("PacksGrid"), 3);
    // Three packs at two to a row need two rows of 80 with one gap of 12, which is 172. Upright
    // they stand one below the other: three rows and two gaps make 264.
    EXPECT_FLOAT_EQ(height("PacksGrid"), 2 * 80 + 12) << "a third pack takes a row of its own";
    EXPECT_FLOAT_EQ(height("SuperLikeProducts"), 164);
    Screen::SetWindowSize(450, 800);
    app.Wait(0.5);
    EXPECT_EQ(packsIn("Packs"), 3);
    EXPECT_FLOAT_EQ(height("Packs"), 3 * 80 + 2 * 12);
    EXPECT_FLOAT_EQ(height("SuperLikeProducts"), 340);

    app.Tap("ShopScreen/Back");
    app.Until("ProAssetsPreviewPanel/Close");
    EXPECT_EQ(UiManager::GetPanel<ProAssetsPreviewPanel>()->PreviewedSlug(), "x_blueberry_donut");
    EXPECT_FALSE(app.IsVisible("CollectionButton")) << "the editor stays aside while the pack's screens show";
    app.Tap("ProAssetsPreviewPanel/Close");
    app.Until("CollectionButton");
}

// Runs the same steps once per edition, with the edition handed on to BuildWith.
class InventoryJourney : public LibraryJourney, public testing::WithParamInterface<Edition> {};

TEST_P(InventoryJourney, AnEntryIsDraggedOutOrTappedAndPlaced) {
    BuildWith({"x_oak", "x_crate", "x_coin", "x_barrel", "x_bush", "x_rock", "x_pine", "x_table", "x_chair"},
              GetParam());
    // A sideways drag along the bar scrolls it and must neither pull out a crate nor select the
    // entry. Nine entries give the bar something to scroll, and it is set back to its start before
    // the real drag.
    const Vector2 entry = app.PointOn("Entries/x_crate");
    app.Drag(entry, entry + Vector2{-30, 0});
    app.Wait(1);
    EXPECT_TRUE(Crates().empty());
    EXPECT_FALSE(Inventory::Instance()->SelectedItem());
    Inventory::Instance()->assetInventoryLayoutGroup->scrollRect->SetHorizontalPosition(0);

    app.Drag(app.PointOn("Entries/x_crate"), PointAt({1, 0, 2}));
    app.Wait(0.3);
    ASSERT_EQ(Crates().size(), 1);
    EXPECT_LT(Distance(Crates()[0]->transform->Position(), {1, 0, 2}), 0.1f);
    EXPECT_TRUE(Crates()[0]->IsSaved);
    EXPECT_TRUE(Inventory::Instance()->IsDisplayed());
    EXPECT_TRUE(ConditionHandler::MoveMap.IsAllowed());
    // Takes the dragged crate away again, so the single crate counted below can only be the one
    // placed by tapping.
    Undo();
    EXPECT_TRUE(Crates().empty());

    app.Tap("Entries/x_crate");
    app.TapAt(PointAt({-1, 0, -1}));
    app.Wait(0.3);
    ASSERT_EQ(Crates().size(), 1);
    EXPECT_LT(Distance(Crates()[0]->transform->Position(), {-1, 0, -1}), 0.1f);
    EXPECT_FALSE(Inventory::Instance()->SelectedItem());
}

// The generator knows two names, and Googletest demands unique ones within a suite: a third
// edition in the list would also be called "Mouse" and needs a name of its own here.
INSTANTIATE_TEST_SUITE_P(Editions, InventoryJourney, testing::Values(Edition::Phone, Edition::Web),
                         [](const auto& run) { return run.param == Edition::Phone ? "Finger" : "Mouse"; });

}  // namespace
}  // namespace tavrik
