/*
 * Drives the editor's lock, price and loot pages with simulated taps and typing, and checks what
 * they write into the properties of the placed assets. Each test places its assets first, calls
 * Edit() to enter the editor, and then reaches a page by selecting an asset. The fixture's helpers
 * find widgets by name below the shared context menu, while Gate() and similar references read the
 * live data behind them. Several tests then step back through Undo(), so the number and order of
 * edits matter as much as their results.
 */
#include <gtest/gtest.h>

#include "assets/gameplay/combat/x_drop_loot.h"
#include "assets/gameplay/pickups/x_get_picked_up.h"
#include "assets/model/asset_roles.h"
#include "assets/model/x_asset.h"
#include "editor/selection/select_and_drag.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text/text_label.h"
#include "savegames/records/trade_properties.h"
#include "savegames/save_game_controller.h"
#include "tests/editor/editor_journey.h"
#include "ui/editor/properties/context_menu_asset.h"
#include "ui/editor/properties/trade/trade_menus.h"
#include "ui/editor/studio/foldouts.h"
#include "ui/game/gui.h"

namespace tavrik {
namespace {

class TradePages : public EditorJourney {
protected:
    // The x position is 6 times the number of assets already in the scene, so with two assets
    // there the next one stands at x = 12 and does not overlap them. Tests that place an asset by
    // hand beside this row use negative x values.
    int PutAside(const std::string& slug) {
        return Put(slug, {6.0f * static_cast<float>(game.assetsInScene.size()), 0, 60}).id;
    }

    // Clearing the selection first makes this a real change of selection even when the asset is
    // already selected, which the reopening checks rely on.
    void Open(int id, const std::string& button) {
        SelectAndDrag::SelectAsset(nullptr);
        SelectAndDrag::SelectAsset(&Asset(id));
        app.Step();
        app.Tap(button);
        app.Step();
    }

    // Splits at the first slash only: "PremiumPage/CoinsInputField" looks for CoinsInputField
    // below PremiumPage, while a name without a slash is searched in the whole menu. The page
    // prefix is needed where pages share a widget name. The widget must exist, since the result is
    // dereferenced.
    static SceneObject& Part(const std::string& name) {
        const std::size_t slash = name.find('/');
        const Ref<Transform> first = Gui::ContextMenuAsset->transform->FindDescendant(name.substr(0, slash));
        return *(slash == std::string::npos ? first : first->FindDescendant(name.substr(slash + 1)))->sceneObject;
    }

    // A widget outside any scroll view is left where it is. The step afterwards lets the new
    // scroll position take effect before a caller taps.
    void ScrollTo(const std::string& widget) {
        if (const Ref<ScrollView> page = Part(widget).GetComponentInParent<ScrollView>()) {
            page->Reveal(*Part(widget).GetComponent<UiRect>());
        }
        app.Step();
    }

    // This inverts the switch and does not set it, so the result depends on the state the test has
    // reached.
    void Flip(const std::string& widget) {
        ScrollTo(widget);
        app.Tap(widget + "/Switch");
        app.Step();
    }

    void Enter(const std::string& widget, const std::string& text) {
        ScrollTo(widget);
        app.Tap(widget + "/Field");
        app.Key("Ctrl+A");
        // Ctrl+A has selected the old text, which typing replaces. Typing an empty string would
        // leave it standing, so clearing the field takes a Backspace.
        if (text.empty()) {
            app.Key("Backspace");
        } else {
            app.Type(text);
        }
        app.Key("Return");
        app.Step();
    }

    // An input field at or below the widget takes precedence; otherwise the widget itself must
    // carry the label.
    static std::string Shown(const std::string& widget) {
        if (const Ref<InputField> field = Part(widget).GetComponentInChildren<InputField>()) {
            return field->Text();
        }
        return Part(widget).GetComponent<TextLabel>()->Text();
    }

    // Returns the live properties, not a copy. Tests also write through it to set up a state
    // without adding an undo step.
    static LockableProperties& Gate(int id) { return *Asset(id).Lockable->LockableProperties; }

    // The page name selects whose item menu is meant, as the lock page and the loot page each have
    // one.
    static ResourceItemsMenu& Menu(const std::string& page) {
        return *Gui::ContextMenuAsset->transform->FindDescendant(page)
                    ->sceneObject->GetComponentInChildren<ResourceItemsMenu>();
    }

    /// Ticks those tiles of the open picker, and confirms.
    void Pick(const std::vector<std::string>& slugs) {
        for (const std::string& slug : slugs) {
            app.Tap("Picker/Search");
            app.Key("Ctrl+A");
            // The search leaves out the first two characters of the slug, so "x_key" is looked up
            // as "key". A slug must therefore have at least two characters, or substr throws.
            app.Type(slug.substr(2));
            app.Until("Picker/Grid/" + slug, 10);
            // A tap toggles the tile, so a slug that is already ticked would be unticked here.
            app.Tap("Picker/Grid/" + slug);
        }
        app.Tap("Picker/Confirm");
        app.Step();
    }
};

TEST_F(TradePages, EachAssetIsOfferedTheTradePagesThatFitIt) {
    const int door = PutAside("x_door");
    const int medkit = PutAside("x_medkit");
    const int crate = Put("x_crate", {-6, 0, 60}, {{"IsHealthEnabled", "true"}}).id;
    const int enemy = PutAside("x_knight");
    SaveGameSceneAsset& golden = Put("x_golden_gem", {-12, 0, 60});
    golden.premiumExchangeProperties = PremiumExchangeProperties(40);
    const int gem = golden.id;
    Edit();
    const int player = game.currentPlayerAsset;
    struct Offer {
        int asset;
        const char* what;
        bool lock, price, loot;
    };
    // The three flags are the expected visibility of the lock, price and loot buttons, in that
    // order. The player's row expects none of them.
    for (const Offer& offer :
         {Offer{door, "door", true, false, false}, Offer{medkit, "pickup", false, true, false},
          Offer{crate, "destroyable crate", false, false, true}, Offer{enemy, "enemy", false, false, true},
          Offer{player, "player", false, false, false}}) {
        SelectAndDrag::SelectAsset(nullptr);
        SelectAndDrag::SelectAsset(&Asset(offer.asset));
        app.Step();
        EXPECT_EQ(Part("OpenLock").IsActiveInHierarchy(), offer.lock) << offer.what;
        EXPECT_EQ(Part("OpenPrice").IsActiveInHierarchy(), offer.price) << offer.what;
        EXPECT_EQ(Part("OpenLoot").IsActiveInHierarchy(), offer.loot) << offer.what;
    }
    // The same button serves both kinds of pickup; which page it opens depends on the asset.
    Open(gem, "OpenPrice");
    EXPECT_TRUE(Part("PremiumPage").IsActiveInHierarchy()) << "a premium pickup's price is its coin price";
}

// The edits that count here are five undo steps: enabling the gate, adding the key, raising its
// amount to 2, switching on consumption and deleting the key. The undos at the end take them back
// in reverse, so an extra step anywhere in between would shift every later check.
TEST_F(TradePages, AGateChoosesTwoKeysWhoseAmountStopsAtItsBoundsUndoesAndSurvivesReopening) {
    const int door = PutAside("x_door");
    Edit();
    Open(door, "OpenLock");
    EXPECT_TRUE(app.IsVisible("EnableFeatureButton")) << "A door without a gate shows it off";
    app.Tap("EnableFeatureButton");
    EXPECT_TRUE(Gate(door).isManuallyEnabled);
    app.Tap("AddResourceItemButton");
    Pick({"x_key"});
    ASSERT_EQ(Gate(door).exchangeItems.size(), 1u);
    EXPECT_EQ(Gate(door).exchangeItems[0].amount, 1);
    const int before = UndoSteps();
    app.Tap("x_key/Minus");
    EXPECT_EQ(Gate(door).exchangeItems[0].amount, 1) << "An amount stops at 1";
    EXPECT_EQ(UndoSteps(), before) << "and a press that changes nothing is no step";
    app.Tap("x_key/Plus");
    EXPECT_EQ(Gate(door).exchangeItems[0].amount, 2);
    // Opens and closes the picker in a landscape window. Leaving by ClosePicker must neither
    // change the items nor add an undo step.
    Screen::SetWindowSize(1280, 720);
    app.Wait(0.5);
    app.Tap("AddResourceItemButton");
    app.Wait(1);
    app.Tap("Picker/ClosePicker");
    Screen::SetWindowSize(720, 1280);
    app.Wait(0.5);
    Flip("ConsumeResources");
    EXPECT_TRUE(Gate(door).consumeResources);
    EXPECT_TRUE(Gate(door).IsActive());

    app.Tap("LockPage/Header/Back");
    Open(door, "OpenLock");
    EXPECT_EQ(Shown("x_key/Amount"), "2") << "It survives reopening";
    // Writing 100 directly saves 98 taps on Plus and stays out of the undo history.
    Gate(door).exchangeItems[0].amount = 100;
    Open(door, "OpenLock");
    app.Tap("x_key/Plus");
    EXPECT_EQ(Gate(door).exchangeItems[0].amount, 100) << "and stops at 100";
    // Puts back the amount that the recorded steps left behind, so that the deletion below is
    // undone to 2.
    Gate(door).exchangeItems[0].amount = 2;

    // Deleted after a reopening, the item comes back whole, and then undoes step by step.
    Open(door, "OpenLock");
    app.Tap("x_key/Delete");
    EXPECT_TRUE(Gate(door).exchangeItems.empty());
    EXPECT_FALSE(app.IsVisible("x_key/Amount"));
    Undo();
    ASSERT_EQ(Gate(door).exchangeItems.size(), 1u);
    EXPECT_EQ(Gate(door).exchangeItems[0].amount, 2);
    // From here the undos take back consumption, then the amount from 2 to 1, then the key itself,
    // and finally the enabled gate.
    Undo();
    EXPECT_FALSE(Gate(door).consumeResources);
    Undo();
    EXPECT_EQ(Gate(door).exchangeItems[0].amount, 1);
    Undo();
    EXPECT_TRUE(Gate(door).exchangeItems.empty());
    Undo();
    EXPECT_FALSE(Gate(door).isManuallyEnabled);
}

// Both assets are edited through the same lock page, so the door's key is chosen first to show
// that nothing of it carries over to the portal.
TEST_F(TradePages, APortalsPickerShowsItsOwnGemTickedAndConfirmingKeepsIt) {
    const int door = PutAside("x_door");
    SaveGameSceneAsset& placed = Put("x_portal", {0, 0, 40});
    // The gate is set on the placed record before Edit(), so the portal enters the editor with its
    // gem and no edit of its own.
    placed.lockableProperties.isManuallyEnabled = true;
    placed.lockableProperties.exchangeItems = {{.itemSlug = "x_gem", .amount = 1}};
    const int portal = placed.id;
    Edit();
    Open(door, "OpenLock");
    app.Tap("EnableFeatureButton");
    app.Tap("AddResourceItemButton");
    Pick({"x_key"});
    Open(portal, "OpenLock");
    EXPECT_TRUE(app.IsVisible("x_gem/Amount"));
    app.Tap("AddResourceItemButton");
    // The picker's selection may arrive some frames after it opens; confirming earlier could hand
    // back an incomplete choice.
    app.Until([&] { return Menu("LockPage").Picker()->LoadedAssetsRepository->Get().size() == 1; }, 5);
    EXPECT_EQ(Menu("LockPage").Picker()->LoadedAssetsRepository->Get()[0].slug, "x_gem") << "Not the door's key";
    // No tile is touched before confirming, so the result must equal what the picker was opened
    // with.
    app.Tap("Picker/Confirm");
    app.Step();
    ASSERT_EQ(Gate(portal).exchangeItems.size(), 1u);
    EXPECT_EQ(Gate(portal).exchangeItems[0].itemSlug, "x_gem");
    EXPECT_EQ(Gate(door).exchangeItems[0].itemSlug, "x_key");
}

TEST_F(TradePages, APriceInCoinsTakesOnlyNumbersAndTheAdOrPaymentOffIsOneStepBack) {
    const int apple = PutAside("x_apple");
    Edit();
    Open(apple, "OpenPrice");
    app.Tap("EnableFeatureButton");
    // This reference is used across the undos and the reopening below, so those have to write into
    // the same object and not replace it.
    NewExchangeProperties& price = *Asset(apple).GetPickedUp->NewPickupExchangeProperties;
    Flip("MonetizeToggle");
    EXPECT_EQ(price.coinsAmount, 1) << "Payment on asks 1 coin";
    EXPECT_EQ(Shown("CoinsInputField"), "1");
    Enter("CoinsInputField", "5");
    EXPECT_EQ(price.coinsAmount, 5);
    // Text that is no number and a negative number both end as 0, in the field as well as in the
    // data.
    for (const std::string typed : {"abc", "-3"}) {
        Enter("CoinsInputField", typed);
        EXPECT_EQ(Shown("CoinsInputField"), "0") << typed;
        EXPECT_EQ(price.coinsAmount, 0) << typed;
    }
    // The loop left the price at 0, which could not show that the ad removes coins or that undo
    // brings them back.
    Enter("CoinsInputField", "5");
    Enter("Points", "10");
    EXPECT_EQ(price.pointsAmount, 10);
    app.Tap("AdToggle");
    EXPECT_TRUE(price.isAd);
    EXPECT_EQ(price.coinsAmount, 0) << "The ad is instead of coins";
    Undo();
    EXPECT_FALSE(price.isAd);
    EXPECT_EQ(price.coinsAmount, 5);
    Open(apple, "OpenPrice");
    // Payment was switched on at the start, so this flip turns it off. Coins go from 5 to 0, and
    // the 10 points must survive both the flip and its undo.
    Flip("MonetizeToggle");
    EXPECT_EQ(price.coinsAmount, 0) << "Payment off asks no coins";
    Undo();
    EXPECT_EQ(price.coinsAmount, 5) << "and is one step";
    EXPECT_EQ(price.pointsAmount, 10);
}

TEST_F(TradePages, APremiumPickupsPriceIsTypedAndSurvivesAKilledAppWithNoOtherEdit) {
    SaveGameSceneAsset& placed = Put("x_golden_gem", {0, 0, 40});
    placed.premiumExchangeProperties = PremiumExchangeProperties(40);
    const int gem = placed.id;
    // The typing happens in a child run that ends in a crash, so the new price can reach the check
    // below only through what was saved.
    RunInChild(
        [&] {
            Edit();
            Open(gem, "OpenPrice");
            EXPECT_EQ(Shown("PremiumPage/CoinsInputField"), "40");
            const auto& price = *Asset(gem).GetPickedUp->PremiumExchangeProperties;
            // A premium price falls back to 1, unlike the ordinary coin price, which falls back to
            // 0.
            Enter("PremiumPage/CoinsInputField", "");
            EXPECT_EQ(Shown("PremiumPage/CoinsInputField"), "1") << "An empty field is 1";
            EXPECT_EQ(price.coinsAmount, 1);
            Enter("PremiumPage/CoinsInputField", "250");
            EXPECT_EQ(price.coinsAmount, 250);
            // Premium prices add no undo step, so autosave has to notice the change without one.
            EXPECT_EQ(UndoSteps(), 0);
            // Waits two seconds beyond the autosave interval, so that a save falls between the
            // last edit and the crash.
            app.Wait(SaveGameController::SecondsToAutoSave + 2);
        },
        Ending::Crash);

    Reopen();
    EXPECT_EQ(Asset(gem).GetPickedUp->PremiumExchangeProperties->coinsAmount, 250);
}

// A new item starts at amount 1, so two taps on Plus make three potions. The crate has health
// enabled, as in the test that expects the loot button on it.
TEST_F(TradePages, ACratesLootIsThreePotionsForTheInventoryAndNoneDeletesThem) {
    const int crate = Put("x_crate", {0, 0, 40}, {{"IsHealthEnabled", "true"}}).id;
    Edit();
    Open(crate, "OpenLoot");
    app.Tap("EnableFeatureButton");
    app.Tap("AddResourceItemButton");
    Pick({"x_potion"});
    app.Tap("x_potion/Plus");
    app.Tap("x_potion/Plus");
    Flip("CanAddToInventory");
    const LootProperties& loot = Asset(crate).DropLoot->LootProperties;
    ASSERT_EQ(loot.lootItems.size(), 1u);
    EXPECT_EQ(loot.lootItems[0].amount, 3);
    EXPECT_EQ(loot.lootItems[0].probability, 100);
    EXPECT_TRUE(loot.canAddToInventory);
    EXPECT_TRUE(loot.IsActive());
    Undo();
    EXPECT_FALSE(loot.canAddToInventory) << "The inventory switch is one undo step";
    app.Tap("AddResourceItemButton");
    // The potion must be loaded as the current choice first, because the tap below is meant to
    // untick it.
    app.Until([&] { return !Menu("LootPage").Picker()->LoadedAssetsRepository->Get().empty(); }, 5);
    app.Tap("Picker/Search");
    app.Type("potion");
    app.Until("Picker/Grid/x_potion", 10);
    app.Tap("Picker/Grid/x_potion");
    app.Tap("Picker/Confirm");
    app.Step();
    EXPECT_TRUE(loot.lootItems.empty()) << "Confirming none deletes every item";
}

TEST_F(TradePages, StudiosLockSectionHandsEachTapBackAndItsItemsSwitchEmptiesTheTiles) {
    const int door = PutAside("x_door");
    Screen::SetWindowSize(1280, 720);
    Edit(Edition::Studio);
    SelectAndDrag::SelectAsset(&Asset(door));
    app.Wait(0.3);
    app.Tap("UnlockSection");
    app.Wait(1);
    // Scrolls a widget of the lock section into view and returns its path for the tap, so "Search"
    // becomes "UnlockSection/Search" and cannot match a widget elsewhere. Unlike ScrollTo, it
    // requires a scroll view around the widget.
    const auto reveal = [&](const std::string& name) {
        Transform& section = *FoldoutsViewController::Instance()->transform->FindDescendant("UnlockSection");
        Transform& found = *section.FindDescendant(name);
        found.sceneObject->GetComponentInParent<ScrollView>()->Reveal(*found.sceneObject->GetComponent<UiRect>());
        app.Step();
        return "UnlockSection/" + name;
    };
    app.Tap(reveal("EnableFeatureButton"));
    app.Wait(0.5);
    app.Tap(reveal("AddResourceItemButton"));
    app.Wait(0.5);
    app.Tap(reveal("Search"));
    app.Type("key");
    app.Until("UnlockSection/Picker/Grid/x_key", 10);
    app.Tap(reveal("x_key"));
    app.Step();
    // No confirm button has been tapped at this point; the single tap on the tile must already
    // have reached the gate.
    ASSERT_EQ(Gate(door).exchangeItems.size(), 1u) << "Studio hands the choice back at the tap";
    EXPECT_TRUE(app.IsVisible("StudioGate/Picker")) << "and keeps the picker open";
    app.Tap(reveal("ClosePicker"));
    const Transform& grid =
        *FoldoutsViewController::Instance()->transform->FindDescendant("StudioGate")->FindDescendant("Items");
    EXPECT_EQ(grid.Children().front()->sceneObject->name, "AddResourceItemButton") << "The add button comes first";

    // The individual switch's tooltip says what it does as it stands, also after an undo.
    Transform& individual = *FoldoutsViewController::Instance()
                                 ->transform->FindDescendant("UnlockSection")
                                 ->FindDescendant("IndividualUnlock");
    // Inactive objects are included so that the label is found while the tooltip is not showing.
    const TextLabel& tip =
        *individual.FindDescendant("Tooltip")->sceneObject->GetComponentInChildren<TextLabel>(Include::Inactive);
    EXPECT_EQ(tip.Text(), "One payment opens it for everyone");
    reveal("IndividualUnlock");
    app.Tap("IndividualUnlock/Switch");
    app.Step();
    EXPECT_TRUE(Gate(door).individualUnlock);
    EXPECT_EQ(tip.Text(), "Each player pays to pass");
    // Uses the keyboard shortcut, after which the data, the switch and the tooltip must all agree
    // again.
    app.Key("Ctrl+Z");
    app.Step();
    EXPECT_FALSE(Gate(door).individualUnlock);
    EXPECT_FALSE(individual.FindDescendant("Switch")->sceneObject->GetComponent<Toggle>()->IsOn());
    EXPECT_EQ(tip.Text(), "One payment opens it for everyone");

    reveal("StudioLockItems");
    app.Tap("StudioLockItems/Head/Switch");
    app.Step();
    EXPECT_TRUE(Gate(door).exchangeItems.empty());
    EXPECT_FALSE(app.IsVisible("StudioGate/x_key")) << "Its tiles go with the items";
}

}  // namespace
}  // namespace tavrik
