#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_dialogue.h"
#include "assets/parts/x_asset_transform.h"
#include "behaviours/ai/x_ai.h"
#include "controls/cameras/cameras.h"
#include "core/messages/conditions.h"
#include "core/types/gui_state.h"
#include "editor/handles/handle_kinds.h"
#include "editor/selection/select_and_drag.h"
#include "editor/terrain/terraforming_controls.h"
#include "engine/io/files.h"
#include "engine/io/text.h"
#include "engine/platform/desktop.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/ui_rect.h"
#include "engine/ui/text/text_label.h"
#include "game/play/faction_manager.h"
#include "game/play/game_manager.h"
#include "game/play/scene.h"
#include "game/scenes/scene_controller.h"
#include "game/scenes/scene_settings.h"
#include "multiplayer/avatars/creator/character_creator.h"
#include "multiplayer/avatars/creator/character_creator_cam.h"
#include "multiplayer/avatars/creator/characters.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/save_game_controller.h"
#include "savegames/undo/undo_command.h"
#include "tests/journeys/journey.h"
#include "tests/support/fault_proxy.h"
#include "tools/drive/targets.h"
#include "ui/editor/editor_buttons.h"
#include "ui/editor/gizmos/extended_gizmo.h"
#include "ui/editor/library/asset_library_item.h"
#include "ui/editor/library/main_assets_library_panel.h"
#include "ui/editor/properties/context_menu_asset.h"
#include "ui/editor/properties/context_menu_game.h"
#include "ui/editor/studio/foldouts.h"
#include "ui/editor/studio/gizmo_toggles.h"
#include "ui/editor/studio/selected_object_view_controller.h"
#include "ui/editor/studio/studio_create_ui.h"
#include "ui/editor/studio/studio_toolbar.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/game/dialogues/dialogue.h"
#include "ui/game/gui.h"
#include "ui/menu/shell/main_menu_ui.h"
#include "ui/publishing/cover/game_cover_creator_manager.h"
#include "ui/publishing/share/share_controller.h"
#include "ui/studio/studio_kit.h"

namespace tavrik {
namespace {

class StudioEditor : public Journey {
protected:
    void OpenVillageGreen() {
        Start({.edition = Edition::Studio});
        app.Until([] { return MainMenuUI::IsActive; });
        app.Wait(1);
        app.Tap("BuildTab");
        app.Wait(0.5);
        app.UntilGone("LoadingDrafts");
        for (int tries = 0; tries < 10 && !app.IsVisible("Village Green"); ++tries) {
            app.Tap("TemplatesTab");
            app.Wait(0.5);
        }
        app.Tap("Village Green");
        app.Until([] { return Gui::IsBuildMode() && !LoadingScreen::IsVisible(); });
        app.Until("InventoryBar");
        app.Wait(1);
    }

    static Vector2 OnScreen(Vector3 world) {
        const Vector3 point = Cameras::ActiveCamera->WorldToScreen(world);
        return Flipped({point.x, point.y});
    }

    static RuntimeTransformHandle& Handles() {
        return *EditorButtons::Instance()->GetExtendedGizmo()->runtimeTransformHandle;
    }
};

// The creator selects the bench, takes the move handle with key 2, drags its red arrow and undoes the move; changes
// the handles mid-drag, meets assets that cannot turn or lift, resets, opens and closes the top bar's tabs, searches
// the library and uses the creator's keys.
TEST_F(StudioEditor, TheBenchIsMovedTurnedAndResetAndTheTabsSearchAndKeysWork) {
    OpenVillageGreen();
    const std::vector<Ref<X_Asset>> benches = X_Assets::GetAssetsBySlug("x_bench", false);
    ASSERT_FALSE(benches.empty());
    X_Asset& bench = *benches.front();
    app.TapAt(OnScreen(bench.transform->Position()));
    app.Wait(0.3);
    ASSERT_EQ(SelectAndDrag::SelectedAsset, &bench);
    app.Key("Digit2");
    app.Wait(0.3);
    ASSERT_EQ(Handles().type(), HandleType::POSITION);
    ASSERT_TRUE(Handles().sceneObject->IsActiveInHierarchy());
    EXPECT_TRUE(app.IsVisible("SelectionToolbar"));

    const Vector3 start = bench.transform->Position();
    const Vector3 along = bench.transform->Right();
    PositionAxis& arrow = *Handles().positionHandle()->Axes().front();
    const Vector3 head = arrow.cone->transform->Position();
    const Vector2 from = OnScreen(head);
    const Vector2 to = OnScreen(head + along * 3.4f);
    app.Drag(from, to, 0.5);
    app.Wait(0.3);
    const Vector3 moved = bench.transform->Position() - start;
    EXPECT_NEAR(moved.y, 0, 0.05f);
    EXPECT_NEAR(Dot(moved, along), 3, 0.3f) << "Snapped to whole cells along the arrow";
    EXPECT_NEAR((moved - along * Dot(moved, along)).Length(), 0, 0.05f) << "Along the arrow only";
    EXPECT_EQ(SelectAndDrag::SelectedAsset, &bench) << "A drag of a handle keeps the selection";
    EXPECT_FALSE(Handles().IsInteracting());

    ASSERT_TRUE(SceneController::Undo());
    app.Wait(0.3);
    EXPECT_LT(Distance(bench.transform->Position(), start), 0.01f);

    // Ctrl flips snapping while it is held, so Ctrl+Z leaves it as it was.
    const bool snapping = Handles().snappingEnabled;
    app.Key("Ctrl+Z");
    app.Wait(0.3);
    EXPECT_EQ(Handles().snappingEnabled, snapping);

    // Key 3 in the middle of a move ends the move, as one undo step, before the rings come.
    app.Press(OnScreen(arrow.cone->transform->Position()));
    app.Move(OnScreen(arrow.cone->transform->Position() + along * 2.2f));
    app.Wait(0.1);
    ASSERT_TRUE(Handles().IsInteracting());
    app.Key("Digit3");
    app.Wait(0.2);
    EXPECT_FALSE(Handles().IsInteracting());
    EXPECT_EQ(Handles().type(), HandleType::ROTATION);
    app.Release();
    app.Wait(0.3);
    EXPECT_GT(Distance(bench.transform->Position(), start), 1);
    ASSERT_TRUE(SceneController::Undo());
    app.Wait(0.3);
    EXPECT_LT(Distance(bench.transform->Position(), start), 0.01f);
    EXPECT_EQ(Handles().type(), HandleType::ROTATION);
    EXPECT_EQ(Handles().rotationHandle()->Axes().size(), 3u);

    // What the asset allows: one that cannot turn sends rotate mode back to free dragging and greys the rotate toggle;
    // one that cannot be lifted has no y arrow, but all three rings.
    const auto reselect = [&] {
        SelectAndDrag::SelectAsset(nullptr);
        app.Wait(0.2);
        app.TapAt(OnScreen(bench.transform->Position()));
        app.Wait(0.3);
    };
    SelectedObjectViewController& toolbar = *EditorButtons::Instance()->SelectedObjectViewController;
    const auto rotateToggle = [&] {
        return *std::ranges::find_if(toolbar.handleToggles, [](const Ref<HandleToggle>& toggle) {
            return toggle->type == HandleType::ROTATION;
        });
    };
    bench.Transform->IsRotatable = false;
    reselect();
    EXPECT_NE(&EditorButtons::Instance()->CurrentGizmo(),
              static_cast<IGizmos*>(EditorButtons::Instance()->GetExtendedGizmo()));
    EXPECT_FALSE(rotateToggle()->Interactable());
    bench.Transform->IsRotatable = true;
    bench.Transform->IsLiftable = false;
    reselect();
    EXPECT_TRUE(rotateToggle()->Interactable());
    app.Key("Digit2");
    app.Wait(0.3);
    EXPECT_EQ(Handles().positionHandle()->Axes().size(), 2u);
    app.Key("Digit3");
    app.Wait(0.3);
    EXPECT_EQ(Handles().rotationHandle()->Axes().size(), 3u);
    bench.Transform->IsLiftable = true;

    // Reset brings back the first turn and size, and its undo the turn and size from before, which a restore of the
    // draft then keeps.
    X_Asset_Transform& power = *bench.Transform;
    const Vector3 bigger = power.StartScale * 1.5f;
    const Quaternion turned = Quaternion::Euler(0, 40, 0) * bench.transform->Rotation();
    power.ScaleDirectly(bigger);
    bench.transform->SetRotation(turned);
    app.Wait(0.3);
    EXPECT_TRUE(app.IsVisible("Reset"));
    app.Tap("Reset");
    app.Wait(0.3);
    EXPECT_EQ(power.CreatedScale, power.StartScale);
    ASSERT_TRUE(SceneController::Undo());
    app.Wait(0.5);
    EXPECT_EQ(power.CreatedScale, bigger);
    EXPECT_LT(Angle(bench.transform->Rotation(), turned), 0.5f);
    EXPECT_LT(Distance(bench.transform->Position(), start), 0.01f) << "Undoing a reset leaves the place alone";

    app.Tap("StyleTab");
    app.Wait(0.5);
    EXPECT_TRUE(Gui::ContextMenuGame->IsOpen());
    EXPECT_TRUE(ToolbarController::Instance()->ToolBarHasAnyOpenTab());
    app.Tap("TerrainTab");
    app.Wait(0.5);
    EXPECT_TRUE(TerraformingControls::IsControlled);
    app.Key("Escape");
    app.Wait(0.5);
    EXPECT_FALSE(TerraformingControls::IsControlled);
    EXPECT_FALSE(ToolbarController::Instance()->ToolBarHasAnyOpenTab());
    EXPECT_FALSE(Gui::ContextMenuGame->IsOpen());

    // The library's search: two letters search nothing, a third searches half a second after it was typed.
    app.Tap("LibraryTab");
    app.Until("Toy Block");
    app.Tap("Search");
    app.Type("ca");
    app.Wait(1);
    EXPECT_TRUE(app.IsVisible("Toy Block"));
    app.Type("s");
    app.Wait(0.2);
    EXPECT_TRUE(app.IsVisible("Toy Block"));
    app.Wait(0.5);
    EXPECT_FALSE(app.IsVisible("Toy Block"));
    const auto found = Gui::MainAssetsLibraryPanel->GetComponentsInChildren<AssetLibraryItem>();
    EXPECT_EQ(std::ranges::count_if(found, [](const auto& tile) { return tile->GameElement.slug == "x_campsite"; }), 1);
    // While the field has the keyboard, Delete and the editor's keys are the field's.
    EXPECT_FALSE(ConditionHandler::AssetDeletion.IsAllowed());
    EXPECT_FALSE(ConditionHandler::Controls.IsAllowed());
    app.Key("Delete");
    EXPECT_EQ(X_Assets::GetAssetsBySlug("x_bench", false).size(), benches.size());
    app.Key("Escape");
    app.Wait(0.5);

    // The creator's keys: K sends the draft to the phone, which an anonymous creator is told to sign in for first;
    // while that shows, only Escape works.
    app.Key("K");
    app.Until("Sign in first", 5);
    app.Key("Digit3");
    app.Key("Escape");
    app.UntilGone("Sign in first", 5);
}

// Studio's own buttons: the tray hugs its entries, Tab hides and shows the key list, Play test-plays with a key sheet,
// J takes a picture there and P comes back; the Loadout tab opens the loadout page.
TEST_F(StudioEditor, TheCreateScreensPlayAndShowTheirKeys) {
    OpenVillageGreen();
    const std::vector<Target> bars = FindTargets("InventoryBar");
    ASSERT_FALSE(bars.empty());
    const Rect tray = bars.front().area;
    EXPECT_LT(tray.width, Screen::Width() * 0.9f);
    EXPECT_NEAR(tray.Center().x, Screen::Width() / 2.f, 2);
    EXPECT_TRUE(app.IsVisible("KeyList"));
    app.Key("Tab");
    EXPECT_FALSE(app.IsVisible("KeyList"));
    app.Key("Tab");
    EXPECT_TRUE(app.IsVisible("KeyList"));
    // The library opens where the key list stands: the list steps aside and comes back as Tab left it.
    app.Tap("LibraryTab");
    app.Until("Toy Block");
    EXPECT_FALSE(app.IsVisible("KeyList"));
    app.Wait(0.2);
    const float libraryEdge = FindTargets("StudioLibrary").front().area.Max().x;
    EXPECT_GE(FindTargets("InventoryBar").front().area.x, libraryEdge) << "the tray stands beside the library";
    app.Key("Tab");
    app.Tap("LibraryTab");
    app.UntilGone("Toy Block");
    app.Wait(0.2);
    EXPECT_NEAR(FindTargets("InventoryBar").front().area.Center().x, Screen::Width() / 2.f, 2) << "and back";
    EXPECT_FALSE(app.IsVisible("KeyList")) << "Tab hid it while the library stood over it";
    app.Key("Tab");
    EXPECT_TRUE(app.IsVisible("KeyList"));
    // So it does for the buttons of the game's menu, which lie across the top; the menu's pages open beside it.
    app.Tap("SettingsTab");
    app.Until("OpenWorld");
    EXPECT_FALSE(app.IsVisible("KeyList"));
    app.Tap("OpenWorld");
    app.UntilGone("OpenWorld");
    EXPECT_TRUE(app.IsVisible("KeyList"));
    app.Tap("SettingsTab");
    app.Wait(0.5);
    EXPECT_TRUE(app.IsVisible("KeyList"));

    app.Tap("LoadoutTab");
    app.Until("LoadoutPage");
    app.Tap("LoadoutTab");
    app.UntilGone("LoadoutPage");

    app.Tap("StudioPlay");
    app.Until([] { return GuiPhase::SubState == GuiSubstate::EditorPlay; });
    app.Until("DefaultKeys");
    EXPECT_FALSE(app.IsVisible("StudioPlay"));
    EXPECT_FALSE(app.IsVisible("AircraftKeys"));
    const std::string picture =
        GameCoverCreatorManager::ScreenshotPath(GameManager::CurrentGame->id, ScreenShotSource::PlayModeByUser);
    EXPECT_FALSE(FileExists(picture));
    app.Key("J");
    app.Until([&] { return FileExists(picture); }, 5);
    app.Key("Tab");
    EXPECT_FALSE(app.IsVisible("DefaultKeys"));
    app.Key("P");
    app.Until([] { return Gui::IsBuildMode() && !LoadingScreen::IsVisible(); });
    app.Until("StudioPlay");
    EXPECT_FALSE(app.IsVisible("DefaultKeys"));
}

// While the cover is framed the top bar makes way for the hint, and comes back with the dialog; the small picture it
// takes is ticked in its corner, not over its middle.
TEST_F(StudioEditor, TheTopBarMakesWayWhileTheCoverIsFramedAndItsPictureIsTickedInItsCorner) {
    OpenVillageGreen();
    app.Tap("StudioPublish");
    app.Until("CaptureCover");
    app.Tap("CaptureCover");
    app.Until("Shutter");
    EXPECT_TRUE(app.IsVisible("Drag to frame your cover"));
    EXPECT_FALSE(app.IsVisible("LibraryTab"));
    EXPECT_FALSE(app.IsVisible("SnappingToggle"));
    app.Tap("Shutter");
    app.Until("Cover0/Chosen");
    app.Wait(0.3);
    const Rect tile = FindNamed("Cover0")->GetComponent<UiRect>()->ScreenRect();
    const Rect tick = FindNamed("Cover0/Chosen/Tick")->GetComponent<UiRect>()->ScreenRect();
    EXPECT_LE(tick.width, tile.width * 0.4f);
    EXPECT_GE(tick.x, tile.x + tile.width / 2);
    EXPECT_GE(tick.y, tile.y + tile.height / 2);
    app.Tap("ClosePublish");
    app.Until("StudioPlay");
    EXPECT_TRUE(app.IsVisible("LibraryTab"));
}

// Every word of Studio's publish dialog fits, down to the smallest window that Studio may have.
TEST_F(StudioEditor, ThePublishDialogFitsItsWordsDownToTheSmallestWindow) {
    OpenVillageGreen();
    app.Tap("StudioPublish");
    app.Until("SubmitGame");
    for (const Vector2 size : {Vector2{1280, 720}, Vector2{1024, 600}}) {
        Screen::SetWindowSize(size.x, size.y);
        app.Wait(0.5);
        for (const auto& label : FindNamed("StudioPublish/Dialog")->GetComponentsInChildren<TextLabel>()) {
            EXPECT_FALSE(label->IsTruncated()) << label->sceneObject->Path() << " at " << size.x << "x" << size.y;
        }
    }
}

// The side panel of foldouts: the player gets its playable switch and stats, a bench no switch; a foldout opens in
// 0.15 s, a click mid-fold turns it back, and the phone's menu opens for all the other settings.
TEST_F(StudioEditor, TheFoldoutsFollowTheSelection) {
    OpenVillageGreen();
    app.Key("Tab");
    EXPECT_FALSE(app.IsVisible("StudioFoldouts/Panel"));
    const Ref<X_FactionAsset> player = X_Assets::CurrentPlayerAsset;
    ASSERT_TRUE(player);
    app.TapAt(OnScreen(player->transform->Position()));
    app.Until("StudioFoldouts/Panel");
    EXPECT_TRUE(app.IsVisible("StudioFoldouts/Playable"));
    EXPECT_TRUE(app.IsVisible("StatsSection/Header"));
    EXPECT_FALSE(app.IsVisible("LootSection/Header"));

    const Ref<UiRect> window = FindNamed("StatsSection/Window")->GetComponent<UiRect>();
    app.Tap("StatsSection/Header");
    app.Wait(0.05f);
    const float partway = window->Height();
    EXPECT_GT(partway, 0);
    app.Wait(0.3f);
    const float open = window->Height();
    EXPECT_GT(open, partway);
    EXPECT_TRUE(FindNamed("StatsSection/Window")->IsActiveInHierarchy());
    app.Tap("StatsSection/Header");
    app.Wait(0.05f);
    app.Tap("StatsSection/Header");
    app.Wait(0.3f);
    EXPECT_NEAR(window->Height(), open, 1) << "A click mid-fold opens it again";

    const std::vector<Ref<X_Asset>> benches = X_Assets::GetAssetsBySlug("x_bench", false);
    ASSERT_FALSE(benches.empty());
    app.TapAt(OnScreen(benches.front()->transform->Position()));
    app.Wait(0.3f);
    EXPECT_EQ(FoldoutsViewController::Instance()->CurrentlySelectedAsset(), benches.front().Get());
    EXPECT_FALSE(app.IsVisible("StudioFoldouts/Playable"));
    EXPECT_FALSE(FindNamed("StatsSection/Window")->IsActiveSelf()) << "A new selection closes the open foldouts";
    app.Tap("AllSettings");
    app.Wait(0.5f);
    EXPECT_TRUE(Gui::ContextMenuAsset->IsOpen());
    EXPECT_FALSE(app.IsVisible("StudioFoldouts/Panel"));
    app.Tap("AssetMain/Close");  // The phone's menu stands below the top bar, which would cover its close button.
    app.Until([] { return !Gui::ContextMenuAsset->IsOpen(); });
}

// The wheel flies the camera over the scene, which eases on for a while after the wheel stops, and leaves it where it
// is over the side panel, whose sections scroll instead.
TEST_F(StudioEditor, TheWheelFliesTheCameraOverTheSceneAndNotOverTheSidePanel) {
    OpenVillageGreen();
    app.TapAt(OnScreen(X_Assets::CurrentPlayerAsset->transform->Position()));
    app.Until("StudioFoldouts/Sections");
    app.Wait(0.5f);
    const auto camera = [] { return Cameras::ActiveCamera->transform->Position(); };
    const Vector3 still = camera();
    app.TurnWheel(app.PointOn("StudioFoldouts/Sections"), -5);
    app.Wait(0.5f);
    EXPECT_EQ(camera(), still) << "over the side panel";

    app.TurnWheel(Screen::Size() * Vector2{0.3f, 0.5f}, 5);
    const Vector3 turned = camera();
    EXPECT_GT(Distance(turned, still), 0.01f);
    app.Step();
    const Vector3 easing = camera();
    EXPECT_GT(Distance(easing, turned), 0.001f) << "it eases on after the wheel stops";
    app.Wait(2);
    const Vector3 rest = camera();
    app.Wait(0.5f);
    EXPECT_EQ(camera(), rest) << "and comes to rest";
}

// Beside the side panel the profile's cards share the page's width, and its avatar button opens the creator.
TEST_F(StudioEditor, TheProfilesCardsFitBesideTheSidePanelAndOpenTheCreator) {
    Start({.edition = Edition::Studio});
    Screen::SetWindowSize(1280, 720);
    app.Until([] { return MainMenuUI::IsActive; });
    app.Tap("ProfileTab");
    app.Until("Scroller/Avatar");
    const Ref<UiRect> card = FindNamed("Scroller/Avatar")->GetComponent<UiRect>();
    const float right =
        card->transform->Position().x + (1 - card->Pivot().x) * card->Width() * card->transform->WorldScale().x;
    EXPECT_LE(right, Screen::Width());
    for (int turn = 0; turn < 5 && !app.IsVisible("Dress"); ++turn) {
        app.TurnWheel(app.PointOn("ProfileScreen/Scroller"), -10);
        app.Wait(0.3);
    }
    app.Tap("Dress");
    app.Until("CloseButton", 30);
    app.Until([] { return CharacterCreator::Characters && CharacterCreator::Characters->CharacterObject; }, 30);
    const Ref<CharacterCreatorCam> camera = CharacterCreatorCam::instance;
    EXPECT_LT(Distance(camera->transform->Position(), camera->positions.at("CharacterWide")->Position()), 0.01f)
        << "a wide window frames the avatar above the character tab's panel";
}

// The toolbar under the player and the tray keep clear of the side panel, and the key list steps aside where it would
// cover it. The player's team is chosen from the team icons and undone, the header's dot following; the sheep's
// behaviour is chosen from its icons, of which only the chosen one cannot be pressed.
TEST_F(StudioEditor, TheTeamAndBehaviourIconsMarkTheAssetsOwn) {
    OpenVillageGreen();
    const Ref<X_FactionAsset> player = X_Assets::CurrentPlayerAsset;
    ASSERT_TRUE(player);
    app.TapAt(OnScreen(player->transform->Position()));
    app.Until("StudioFoldouts/Panel");
    app.Wait(0.2f);
    const std::optional<Rect> toolbar = EditorButtons::Instance()->SelectedObjectViewController->ShownRect();
    const std::optional<float> panelEdge = FoldoutsViewController::Instance()->LeftEdgeOnScreen();
    ASSERT_TRUE(toolbar && panelEdge);
    EXPECT_LE(toolbar->Max().x, *panelEdge);
    const std::vector<Target> bars = FindTargets("InventoryBar");
    ASSERT_FALSE(bars.empty());
    EXPECT_LE(bars.front().area.Max().x, *panelEdge) << "the tray keeps left of the side panel";
    EXPECT_GT(bars.front().area.x, 0);
    app.Tap("SelectionToolbar/Move");
    app.Until([] { return FindNamed("SelectionToolbar/Move")->GetComponent<Toggle>()->IsOn(); });

    app.TurnWheel(app.PointOn("StudioFoldouts/Sections"), -10);
    app.Wait(0.3f);
    app.Tap("TeamSection/Header");
    app.Until("TeamIcons/TeamIcon");
    const Ref<TavrikStudioIconSelectGroup> teams = FindNamed("TeamIcons")->GetComponent<TavrikStudioIconSelectGroup>();
    const Ref<Image> dot = FindNamed("TeamSection/Header/TeamColour")->GetComponent<Image>();
    const Faction side = player->Faction->Faction();
    const int own = static_cast<int>(side);  // The row offers every side from Neutral on.
    EXPECT_EQ(teams->currentIcon, own);
    EXPECT_FALSE(teams->iconList.at(own)->button->IsInteractable());
    EXPECT_EQ(dot->color, GameManager::Factions().GetFactionColor(side));

    const Faction other = side == Faction::Evil ? Faction::Good : Faction::Evil;
    app.Tap(GameManager::Factions().GetLocalizedFactionName(other));
    app.Until([&] { return player->Faction->Faction() == other; });
    EXPECT_EQ(teams->currentIcon, static_cast<int>(other));
    EXPECT_TRUE(teams->iconList.at(own)->button->IsInteractable());
    EXPECT_EQ(dot->color, GameManager::Factions().GetFactionColor(other));
    app.Key("Ctrl+Z");
    app.Until([&] { return player->Faction->Faction() == side; });
    EXPECT_EQ(teams->currentIcon, own);
    EXPECT_EQ(dot->color, GameManager::Factions().GetFactionColor(side));

    const std::vector<Ref<X_Asset>> sheep = X_Assets::GetAssetsBySlug("x_sheep", false);
    ASSERT_FALSE(sheep.empty());
    ASSERT_TRUE(sheep.front()->CharacterAsset && sheep.front()->CharacterAsset->AI);
    app.Key("Escape");
    app.TapAt(OnScreen(sheep.front()->transform->Position()));
    app.Until([&] { return FoldoutsViewController::Instance()->CurrentlySelectedAsset() == sheep.front().Get(); });
    app.TurnWheel(app.PointOn("StudioFoldouts/Sections"), 10);
    app.Wait(0.3f);
    app.Tap("BehaviourSection/Header");
    app.Until("Button_Patrolling");
    const Ref<TavrikStudioIconSelectGroup> behaviours =
        FindNamed("BehaviourIcons")->GetComponent<TavrikStudioIconSelectGroup>();
    app.Tap("Button_Patrolling");
    app.Until([&] { return sheep.front()->CharacterAsset->AI->AiBehavior() == AiBehaviorType::Patrolling; });
    const Ref<TavrikStudioIconSelect> patrol = FindNamed("Button_Patrolling")->GetComponent<TavrikStudioIconSelect>();
    EXPECT_EQ(behaviours->currentIcon, patrol->childIndex);
    for (const Ref<TavrikStudioIconSelect>& icon : behaviours->iconList) {
        EXPECT_EQ(icon->button->IsInteractable(), icon != patrol) << icon->sceneObject->name;
    }
    // The phone's page, which "All settings" opens, marks the choice on its own tiles.
    app.Tap("AllSettings");
    app.Until([] { return Gui::ContextMenuAsset->IsOpen(); });
    app.Tap("AssetMain/OpenBehaviour");
    app.Until("BehaviourChoices/Button_Patrolling");
    EXPECT_TRUE(FindNamed("BehaviourChoices/Button_Patrolling/Chosen")->IsActiveSelf());
    EXPECT_FALSE(FindNamed("BehaviourChoices/Button_Default/Chosen")->IsActiveSelf());
}

TEST_F(StudioEditor, ADialogueIsWrittenFromItsFoldout) {
    OpenVillageGreen();
    app.Key("Tab");
    const std::vector<Ref<X_Asset>> benches = X_Assets::GetAssetsBySlug("x_bench", false);
    ASSERT_FALSE(benches.empty());
    app.TapAt(OnScreen(benches.front()->transform->Position()));
    app.Until("DialogueSection/Header");
    app.Tap("DialogueSection/Header");
    app.Wait(0.3f);
    app.Tap("WriteDialogue");
    app.Until("DialogueDone");
    app.Wait(0.2f);
    app.Type("Sit down a while.");
    app.Key("Return");
    app.Wait(0.2f);
    app.Tap("DialogueDone");
    app.Wait(0.3f);
    EXPECT_FALSE(Gui::DialogueCreator->IsShown());
    ASSERT_TRUE(benches.front()->Dialogue->DialogueData);
    EXPECT_EQ(benches.front()->Dialogue->DialogueData->dialogueBubbleData.at(0).content, "Sit down a while.");
}

// The weather's dropdown: a choice is one step named for the weather, and its undo brings back the scene's weather and
// what the dropdown shows.
TEST_F(StudioEditor, AWeatherChosenFromTheDropdownIsUndoneInOneStep) {
    OpenVillageGreen();
    app.Key("Tab");
    app.Tap("StyleTab");
    app.Wait(1);
    app.Tap("SkyTab");
    app.Until([] { return FindNamed("WeatherDropdown") && FindNamed("WeatherDropdown")->IsActiveInHierarchy(); });
    const std::string before = Scene::Settings.WeatherEffect();
    const int steps = SaveGameController::CommandManager.CommandsStacked();
    const Ref<Dropdown> weather = FindNamed("WeatherDropdown")->GetComponent<Dropdown>();
    EXPECT_FALSE(FindNamed("Weathers")->IsActiveInHierarchy());
    const auto& options = weather->Options();
    const auto snow = std::ranges::find(options, std::string("Snow"), &DropdownOption::text);
    ASSERT_NE(snow, options.end());
    // As the list's toggle does when it is chosen.
    weather->SetValue(static_cast<int>(snow - options.begin()));
    app.Wait(0.3f);
    EXPECT_NE(Scene::Settings.WeatherEffect(), before);
    EXPECT_EQ(weather->Options().at(weather->Value()).text, "Snow");
    EXPECT_EQ(SaveGameController::CommandManager.CommandsStacked(), steps + 1);
    const auto undone = SceneController::Undo();
    ASSERT_TRUE(undone);
    EXPECT_TRUE(Contains(undone->GetDescriptionKey(), "Weather")) << undone->GetDescriptionKey();
    app.Wait(0.3f);
    EXPECT_EQ(Scene::Settings.WeatherEffect(), before);
    EXPECT_EQ(weather->Value(), 0);
}

// Publishing from Studio: the panel waits for a title, a description and a cover, the success panel stays on Escape
// and shares the game's link, keeping editing gives the keys back, publishing again updates the same game, and going
// home deletes the draft.
TEST_F(StudioEditor, AGameIsPublishedFromTheEditorAndItsLinkShared) {
    OpenVillageGreen();
    const std::string draft = DraftUtils::DraftFilePath(GameManager::CurrentGame->id);
    app.Key("Tab");
    app.Tap("StudioPlay");
    app.Until([] { return GuiPhase::SubState == GuiSubstate::EditorPlay; });
    app.Wait(1);
    app.Key("J");
    app.Wait(1);
    app.Key("P");
    app.Until([] { return Gui::IsBuildMode() && !LoadingScreen::IsVisible(); });
    app.Wait(0.5);

    std::vector<std::string> links;
    for (int round = 0; round < 2; ++round) {
        app.Key("L");
        app.Until("GameTitle");
        app.Wait(0.5);
        const Ref<Button> submit = FindNamed("SubmitGame")->GetComponent<Button>();
        if (round == 0) {
            EXPECT_FALSE(submit->IsInteractable());
            app.Tap("GameTitle");
            app.Type("  V i  ");
            EXPECT_FALSE(submit->IsInteractable()) << "Two letters are too few";
            app.Key("Ctrl+A");
            app.Type("Village Dash");
            app.Tap("GameDescription");
            app.Type("Run around the green and find the star.");
        } else {
            app.Tap("GameTitle");
            app.Key("Ctrl+A");
            app.Type("Village Dash");
            app.Tap("GameDescription");
            app.Key("Ctrl+A");
            app.Type("Now with a second star.");
        }
        app.Wait(0.3);
        ASSERT_TRUE(submit->IsInteractable());
        app.Tap("SubmitGame");
        app.Until("ShareGame", 10);
        app.Key("Escape");
        app.Wait(0.5);
        EXPECT_TRUE(app.IsVisible("ShareGame")) << "Escape keeps the success panel";
        app.Tap("ShareGame");
        app.Until("ShareGame/Text");
        EXPECT_EQ(FindNamed("ShareGame/Text")->GetComponent<TextLabel>()->Text(), "Link copied")
            << "The button says so for a moment";
        links.push_back(Clipboard::Text());
        EXPECT_TRUE(FileExists(draft)) << "The draft stays until the creator goes home";
        app.Tap("KeepEditing");
        app.UntilGone("ShareGame");
        EXPECT_FALSE(ShareController::IsPublishing);
    }
    EXPECT_TRUE(links[0].ends_with("/games/" + links[0].substr(links[0].rfind('/') + 1)));
    EXPECT_EQ(links[0], links[1]) << "Publishing the draft again updates its game";

    // The creator's keys work again: K answers.
    app.Key("K");
    app.Until("Sign in first", 5);
    app.Key("Escape");
    app.UntilGone("Sign in first", 5);

    app.Key("L");
    app.Until("GameTitle");
    app.Wait(0.5);
    app.Tap("GameTitle");
    app.Type("Village Dash");
    app.Tap("GameDescription");
    app.Type("The last word.");
    app.Wait(0.3);
    app.Tap("SubmitGame");
    app.Until("BackToHome", 10);
    app.Tap("BackToHome");
    app.Until([] { return MainMenuUI::IsActive; });
    EXPECT_FALSE(FileExists(draft));
}

// Publishing begun in a test play and closed brings the draft back as it was before the play, not as it was played.
TEST_F(StudioEditor, APublishPanelOpenedInATestPlayGivesBackTheDraftWhenItCloses) {
    OpenVillageGreen();
    const Ref<X_Asset> player = X_Assets::CurrentPlayerAsset;
    ASSERT_TRUE(player);
    const Vector3 start = player->transform->Position();
    app.Tap("StudioPlay");
    app.Until([] { return GuiPhase::SubState == GuiSubstate::EditorPlay; });
    app.Wait(1);
    const auto before = SaveGameController::CurrentSnapshot;
    app.Key("W", 1.5);
    app.Wait(0.3);
    ASSERT_GT(Distance(X_Assets::CurrentPlayerAsset->transform->Position(), start), 1) << "played";
    app.Key("L");
    app.Until("GameTitle");
    app.Wait(0.5);
    EXPECT_TRUE(Gui::WasEditorPlaying);
    EXPECT_EQ(SaveGameController::CurrentSnapshot, before) << "the played scene is no draft";
    app.Tap("ClosePublish");
    app.Until([] { return GuiPhase::SubState == GuiSubstate::EditorActive && !LoadingScreen::IsVisible(); }, 20);
    app.Wait(0.5);
    ASSERT_TRUE(X_Assets::CurrentPlayerAsset);
    EXPECT_LT(Distance(X_Assets::CurrentPlayerAsset->transform->Position(), start), 0.05f);
    EXPECT_TRUE(Gui::IsBuildMode());
    EXPECT_TRUE(app.IsVisible("StudioPlay"));
}

TEST(TavrikStudioCreateEditorUI, TheTrayFitsItsEntriesUpToItsLimit) {
    EXPECT_EQ(TavrikStudioCreateEditorUI::InventoryWidth(68, 6, 0, 0), 0);
    EXPECT_EQ(TavrikStudioCreateEditorUI::InventoryWidth(68, 6, 3, 1), 296);
    EXPECT_EQ(TavrikStudioCreateEditorUI::InventoryWidth(68, 6, 300, 0), TavrikStudioCreateEditorUI::MaxInventorySize);
}

}  // namespace
}  // namespace tavrik
