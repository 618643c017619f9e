/*
 * Checks that undo leads back to exactly the former savegame. The first test places, copies,
 * deletes and restores each asset of the catalogue in turn. The second makes a hundred random
 * gestures on a small village, undoes them until no step is left, and compares the saved assets
 * and the look of the world with texts taken at the start. EditsByChance draws its decisions from
 * one seeded generator, so the order of draws is part of each run.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <random>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/elements/game_element_cache.h"
#include "editor/multiselect/multi_select_manager.h"
#include "editor/selection/select_and_drag.h"
#include "editor/undo/asset_undo.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/platform/screen.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/scroll_view.h"
#include "game/scenes/scene_controller.h"
#include "game/scenes/scene_snapshot.h"
#include "savegames/save_game_controller.h"
#include "tests/editor/editor_journey.h"
#include "ui/editor/properties/context_menu_asset.h"
#include "ui/editor/properties/context_menu_game.h"
#include "ui/editor/properties/pages/world_pages.h"
#include "ui/editor/style/style_buttons.h"
#include "ui/game/gui.h"
#include "world/ground/ground_height.h"

namespace tavrik {

namespace {

// Joins the elements of all categories into one list, in the catalogue's order. The path starts
// from the executable's folder, so the working directory doesn't matter.
std::vector<std::string> PlaceableSlugs() {
    const Json catalogue = Json::parse(ReadFile(JoinPath(ExecutableFolder(), "../baked/catalogue.json")));
    std::vector<std::string> slugs;
    for (const Json& category : catalogue["categories"]) {
        std::ranges::copy(category["elements"].get<std::vector<std::string>>(), std::back_inserter(slugs));
    }
    return slugs;
}

}  // namespace

TEST_F(EditorJourney, EveryAssetOfTheLibraryComesBackFromADeleteAsItWas) {
    const std::vector<std::string> slugs = PlaceableSlugs();
    ASSERT_FALSE(slugs.empty());
    for (const std::string& slug : slugs) {
        game.inventoryAssets.emplace_back().slug = slug;
    }
    Edit();
    // The baseline for every round: each slug has to leave the scene as empty as it found it.
    const std::string empty = SavedAssets();

    for (const std::string& slug : slugs) {
        SCOPED_TRACE(slug);
        const auto original = TavrikAssetBundles::GetLoadedItemBySlug(slug).As<X_Asset>();
        const Ref<X_Asset> asset = X_Assets::AddAsset(original, {1, 0, 2}, slug);
        ASSERT_TRUE(asset);
        // The asset is added directly and not dragged from the bar, so its saved mark and its
        // placement step are set by hand. That step is what the last undo of the round takes back.
        asset->IsSaved = true;
        AddPlacementUndo(*asset);
        // Loading spells some defaults out, so the comparison is with one that has been loaded once.
        SceneController::AddSceneAsset(SceneSnapshot::CreateSaveAssetFromAsset(*asset, game), false);
        SelectAndDrag::SelectAsset(asset);
        app.Step();
        // Taken after the reload and before the copy, so it describes the asset alone.
        const std::string placed = SavedAssets();

        // A dirt path is never duplicated, so there is no copy to take back.
        if (!SelectAndDrag::IsSpecialCaseDirtPath(asset)) {
            // The copy is undone at once. If it stayed behind, the scene would not be empty after
            // the delete below.
            SelectAndDrag::OnCreatorClone(true);
            SceneController::Undo();
        }
        SelectAndDrag::OnCreatorDelete();
        app.Step();
        EXPECT_EQ(SavedAssets(), empty);
        // The first undo reverses the delete and the one further down reverses the placement, so
        // their order matters.
        SceneController::Undo();
        app.Step();
        EXPECT_EQ(SavedAssets(), placed);
        SceneController::Undo();
        // Stops the whole test, because a leftover asset would make every later slug fail as well.
        ASSERT_EQ(SavedAssets(), empty);
    }
}

/// Edits of every kind, chosen by chance, on a small village.
class EditsByChance : public EditorJourney, public testing::WithParamInterface<unsigned> {
protected:
    // Sets the eight things 1.3 apart from x -4.5 to 4.6, alternating between two rows at z -2 and
    // 3. All of them start inside the area that AnyInView accepts. Scene and inventory are filled
    // before Edit() opens the game.
    void SetUp() override {
        float x = -4.5f;
        for (const char* slug :
             {"x_crate", "x_wall", "x_coin", "x_spawner", "x_skeleton", "x_table", "x_wall", "x_block"}) {
            Put(slug, {x, 0, game.assetsInScene.size() % 2 == 0 ? -2.f : 3.f});
            x += 1.3f;
        }
        game.inventoryAssets = {{.slug = "x_crate"}, {.slug = "x_coin"}, {.slug = "x_barrel"}};
        Edit();
    }

    // Draws one of 2001 even steps from -reach to reach, both ends included: a remainder of 500
    // with a reach of 4 gives (0.5 - 1) * 4 = -2. Inside braces the draws are made from left to
    // right, so x comes before z.
    float Within(float reach) { return (static_cast<float>(chance() % 2001) / 1000.f - 1) * reach; }
    template <typename Item>
    const Item& AnyOf(const std::vector<Item>& items) {
        // The list may not be empty, as the remainder by zero is undefined. The result refers into
        // the list, so callers that pass a list written in place copy the item within the same
        // statement.
        return items[chance() % items.size()];
    }

    /// One that stands in view, or none.
    X_Asset* AnyInView() {
        std::vector<X_Asset*> inView;
        for (const Ref<X_Asset>& asset : X_Assets::Assets.Values()) {
            const Vector3 place = PlaceOf(asset->id);
            // Earlier gestures may have carried, lifted or hidden an asset. These bounds keep the
            // next gesture to places the pointer can reach.
            if (asset->IsSaved && asset->IsActiveAndEnabled() && std::abs(place.x) < 5 && std::abs(place.z) < 5 &&
                place.y < 4) {
                inView.push_back(asset.Get());
            }
        }
        return inView.empty() ? nullptr : AnyOf(inView);
    }

    void GestureOnOne(X_Asset& asset) {
        SelectAndDrag::SelectAsset(&asset);
        app.Wait(0.25);
        const std::vector<std::string> handles{"Lift", "Scale", "Tilt", "Turn", "Duplicate"};
        // Of eight equal chances, one each goes to the bin, a property and a copy, two to
        // carrying, and the remaining three to a handle.
        switch (chance() % 8) {
            case 0:
                DropOnBin(asset.id);
                break;
            case 1:
                ChangeAProperty();
                break;
            case 2:
                // A double tap drags a copy.
                app.TapAt(PointOf(asset.id));
                app.Press(PointOf(asset.id));
                Glide(PointAt({Within(4), 0, Within(4)}));
                Drop();
                break;
            case 3:
            case 4:
                Carry(asset.id, {Within(4), 0, Within(4)});
                Drop();
                break;
            default:
                // Not every asset shows every handle. When the drawn one is hidden, this gesture
                // does nothing.
                if (const std::string& handle = AnyOf(handles); app.IsVisible(handle)) {
                    DragHandle(handle, {Within(40), Within(40)});
                }
        }
    }

    /// A slider or a switch of the selected asset's first page.
    void ChangeAProperty() {
        // Some assets have no such page, and then nothing is changed.
        if (!app.IsVisible("OpenStats")) {
            return;
        }
        app.Tap("OpenStats");
        app.Wait(0.3);
        const Ref<Transform> content =
            Gui::ContextMenuAsset->transform->FindDescendant("StatsPage")->Find("Body/Viewport/Content");
        std::vector<SceneObject*> widgets;
        for (Transform* widget : content->Children()) {
            // Keeps active rows that hold a slider or a switch, the switch either directly in the
            // row or in its head. Other rows offer nothing this method can operate.
            if (widget->sceneObject->IsActiveInHierarchy() &&
                (widget->Find("Track/Slider/Track").IsAlive() || widget->Find("Switch").IsAlive() ||
                 widget->Find("Head/Switch").IsAlive())) {
                widgets.push_back(widget->sceneObject);
            }
        }
        if (!widgets.empty()) {
            SceneObject& widget = *AnyOf(widgets);
            // Scrolls the row into view and lets a frame pass, since the screen positions read
            // next depend on the scrolling.
            widget.GetComponentInParent<ScrollView>()->Reveal(*widget.GetComponent<UiRect>());
            app.Step();
            if (const Ref<Transform> track = widget.transform->Find("Track/Slider/Track")) {
                const Rect rect = track->GetComponent<UiRect>()->ScreenRect();
                const Vector2 handle = app.PointOn("StatsPage/" + widget.name + "/Track/Slider/Track/Handle");
                // Both ends of the track can be hit: on a track 200 wide that starts at 40, a
                // remainder of 25 leads to 90. The height stays that of the handle.
                app.Drag(handle, {rect.x + rect.width * static_cast<float>(chance() % 101) / 100, handle.y});
            } else {
                app.Tap("StatsPage/" + widget.name +
                        (widget.transform->Find("Switch").IsAlive() ? "/Switch" : "/Head/Switch"));
            }
            app.Step();
        }
        // Leaves the page even when it had nothing to change, so the next gesture finds the usual
        // menu.
        app.Tap("StatsPage/Header/Back");
    }

    void GestureOnAGroup() {
        app.Tap("SelectArea");
        const Vector3 corner{Within(5), 0, Within(5)};
        // The frame runs from a random corner to one 4 further on both ways and 3 higher. It may
        // catch too little to make a group, and then only the tidying below is left to do.
        app.Drag(PointAt(corner), PointAt({corner.x + 4, 3, corner.z + 4}));
        app.Wait(0.2);
        if (MultiSelectManager::Instance().IsMultiSelect) {
            const std::vector<std::string> handles{"ScaleGroup", "TurnGroup", "TiltGroup", "LiftGroup"};
            // Copying, deleting and moving have one chance in five each, the handles two.
            switch (chance() % 5) {
                case 0:
                    app.Tap("DuplicateGroup");
                    break;
                case 1:
                    SelectAndDrag::OnCreatorDelete();
                    break;
                case 2:
                    app.Drag(app.PointOn("GroupFrame"), PointAt({Within(4), 0, Within(4)}));
                    break;
                default:
                    // A handle may lie under the group's menu, out of reach.
                    try {
                        DragHandle(AnyOf(handles), {Within(60), Within(60)});
                    } catch (const DriverError&) {
                    }
            }
            app.Wait(0.2);
        }
        // Closes the group and, if area selection is still on, switches it off. Otherwise the next
        // gesture would start in the wrong mode.
        if (app.IsVisible("CloseGroup")) {
            app.Tap("CloseGroup");
        }
        if (app.IsVisible("SelectArea") && MultiSelectManager::Instance().IsMultiSelect) {
            app.Tap("SelectArea");
        }
    }

    void PlaceFromTheBar() {
        SelectAndDrag::SelectAsset(nullptr);
        const std::string entry = "Entries/" + game.inventoryAssets[chance() % game.inventoryAssets.size()].slug;
        // Tries both ways of placing: dragging the entry into the scene, or tapping the entry and
        // then the ground.
        if (chance() % 2 == 0) {
            app.Drag(app.PointOn(entry), PointAt({Within(4), 0, Within(4)}));
        } else {
            app.Tap(entry);
            app.TapAt(PointAt({Within(4), 0, Within(4)}));
        }
        app.Wait(0.3);
    }

    /// A stroke of a tool and brush, or a choice of the world's style, through the game's menu.
    void GestureOnTheWorld() {
        SelectAndDrag::SelectAsset(nullptr);
        Gui::HideContextMenus();
        app.Tap("OpenGameMenu");
        // Equal chances for a slider, a terrain stroke and a style button.
        if (const unsigned kind = chance() % 3; kind == 0) {
            // A slider of the world, or of the light, water or ground.
            const auto [page, widget] =
                AnyOf<std::pair<std::string, std::string>>({{"OpenWorld", "Fog"},
                                                            {"OpenWorld", "Gravity"},
                                                            {"OpenStyles/LightTab", "LightIntensity"},
                                                            {"OpenStyles/WaterTab", "WaterHeight"},
                                                            {"OpenStyles/GroundTab", "TerrainHeight"}});
            // A name with a slash is a page and its tab: "OpenStyles/LightTab" taps OpenStyles and
            // then selects LightTab. Without a slash, substr returns the whole name and no tab is
            // selected.
            const std::size_t slash = page.find('/');
            app.Tap(page.substr(0, slash));
            if (slash != std::string::npos) {
                SelectTab(page.substr(slash + 1));
            }
            const Ref<Transform> part = Gui::ContextMenuGame->transform->FindDescendant(widget);
            part->GetComponentInParent<ScrollView>()->Reveal(*part->GetComponent<UiRect>());
            app.Step();
            const Rect track = part->Find("Track/Slider/Track")->GetComponent<UiRect>()->ScreenRect();
            const Vector2 handle = app.PointOn(widget + "/Track/Slider/Track/Handle");
            app.Drag(handle, {track.x + track.width * static_cast<float>(chance() % 101) / 100, handle.y});
        } else if (kind == 1) {
            app.Tap("OpenTerrain");
            app.Tap("Tools/" + AnyOf<std::string>({"Add", "Subtract", "Flat", "Smooth"}));
            app.Tap("Brushes/" + AnyOf<std::string>({"Circle", "Plateau", "Square", "Star", "Bumps"}));
            const Vector3 from{Within(4), 0, Within(4)};
            // Earlier strokes may have raised or lowered this place, so the press aims at the
            // ground as it is now.
            app.Press(PointAt(from.WithY(GroundHeight::GetHeightAtWorldPosExact(from.XZ()))));
            // The stroke lasts from 0.1 to 0.5 seconds, in steps of a tenth.
            Glide(PointAt(from + Vector3{Within(3), 0, Within(3)}), 0.1 + static_cast<double>(chance() % 5) / 10);
            Drop();
        } else {
            app.Tap("OpenStyles");
            const auto [tab, row] = AnyOf<std::pair<std::string, std::string>>({{"PresetsTab", "PresetTiles"},
                                                                                {"LightTab", "LightColors"},
                                                                                {"LightTab", "Ambients"},
                                                                                {"SkyTab", "SkyTiles"},
                                                                                {"SkyTab", "Weathers"},
                                                                                {"SkyTab", "Sounds"},
                                                                                {"WaterTab", "WaterTiles"},
                                                                                {"GroundTab", "TopTextures"},
                                                                                {"GroundTab", "SideTextures"},
                                                                                {"GroundTab", "ShowsGround"}});
            SelectTab(tab);
            Transform* buttons = nullptr;
            for (UiRect* part : Gui::ContextMenuGame->Styles()->GetComponentsInChildren<UiRect>(Include::Inactive)) {
                // Goes through inactive parts too and keeps the last one with the row's name. The
                // row has to exist and hold buttons by now, which is why the tab is selected
                // first.
                buttons = part->sceneObject->name == row ? part->transform : buttons;
            }
            const Ref<UiRect> button = AnyOf(buttons->Children())->GetComponent<UiRect>();
            button->GetComponentInParent<ScrollView>()->Reveal(*button);
            // Buttons are drawn by position, while the driver taps by name, so the chosen one is
            // renamed for the length of the tap.
            const std::string name = std::exchange(button->sceneObject->name, "Picked");
            app.Tap("Picked");
            button->sceneObject->name = name;
        }
        // Closes the game's menu, so it doesn't cover the scene for the next gesture.
        Gui::HideContextMenus();
        app.Wait(0.2);
    }

    /// Of the style page; a tap on the open one would close it.
    void SelectTab(const std::string& tab) {
        for (UiRect* part : Gui::ContextMenuGame->Styles()->GetComponentsInChildren<UiRect>(Include::Inactive)) {
            if (part->sceneObject->name == tab && !part->GetComponent<SelectableButton>()->IsSelected) {
                app.Tap(tab);
                app.Wait(0.3);
            }
        }
    }

    /// What a save would store of the look of the world, and the ground's height about the village.
    static std::string World() {
        // The snapshot holds the assets as well. Copying only the world's fields into an empty
        // savegame of the same name keeps asset changes out of this text. A new setting of the
        // world is compared only once it is copied here too.
        const std::shared_ptr<SaveGame> saved = SceneSnapshot::CreateNewSnapshot("compared")->SaveGame;
        SaveGame world("compared");
        world.currentStyleAsset = saved->currentStyleAsset;
        world.customTerrainHeight = saved->customTerrainHeight;
        world.customWaterHeight = saved->customWaterHeight;
        world.customTopTexture = saved->customTopTexture;
        world.customSideTexture = saved->customSideTexture;
        world.customSkybox = saved->customSkybox;
        world.customWeatherEffect = saved->customWeatherEffect;
        world.customWater = saved->customWater;
        world.customBackgroundSound = saved->customBackgroundSound;
        world.customIsAbyss = saved->customIsAbyss;
        world.customLightColor = saved->customLightColor;
        world.customAmbient = saved->customAmbient;
        world.customLightIntensity = saved->customLightIntensity;
        world.customFogStart = saved->customFogStart;
        world.customGravity = saved->customGravity;
        std::string text = world.ToText();
        // Samples 41 by 41 points, half a unit apart. Three decimals let tiny rounding differences
        // pass, but not a remnant of a stroke.
        for (float x = -10; x <= 10; x += 0.5f) {
            for (float z = -10; z <= 10; z += 0.5f) {
                text += fmt::format(" {:.3f}", GroundHeight::GetHeightAtWorldPosExact({x, z}));
            }
        }
        return text;
    }

    // Seeded by the test's parameter, so a failing seed can be run again with the same draws.
    // Adding or removing a draw anywhere changes all the gestures after it.
    std::mt19937 chance{GetParam()};
};

TEST_P(EditsByChance, UndoingThemAllGivesTheFormerSavegame) {
    // Both texts are taken after SetUp and before the first gesture, so they describe the
    // untouched village.
    const std::string before = SavedAssets(), world = World();
    for (int gesture = 0; gesture < 100; ++gesture) {
        SCOPED_TRACE(testing::Message() << "gesture " << gesture);
        // One gesture in ten each goes to a group, the world and the bar, the other seven to a
        // single asset. If none is in view, that turn passes without an edit.
        const unsigned kind = chance() % 10;
        if (kind == 0) {
            GestureOnAGroup();
        } else if (kind == 9) {
            GestureOnTheWorld();
        } else if (kind == 1) {
            PlaceFromTheBar();
        } else if (X_Asset* asset = AnyInView()) {
            GestureOnOne(*asset);
        }
        // An asset's open menu could cover the place where the next gesture starts.
        if (Gui::ContextMenuAsset->IsOpen()) {
            Gui::HideContextMenus();
        }
    }

    // Guards against a run whose gestures mostly missed, which would pass the comparisons below
    // without having tested much.
    EXPECT_GT(UndoSteps(), 20);
    // Undoes until the count reaches 0, as a gesture may have added no step, one or several. A
    // step that never left the list would keep this loop running.
    while (UndoSteps() > 0) {
        SceneController::Undo();
        app.Step();
    }
    EXPECT_EQ(SavedAssets(), before);
    EXPECT_EQ(World(), world);
}

// Each seed is a test of its own with a fresh village.
INSTANTIATE_TEST_SUITE_P(Seeds, EditsByChance, testing::Values(1u, 2u, 3u, 4u));

}  // namespace tavrik
