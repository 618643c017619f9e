/*
 * Drives the editor's property menus by tapping, typing and dragging, then checks the game state
 * behind them, the undo steps and what a saved game brings back. A shared fixture opens pages,
 * finds widgets in the open menu and changes them; two further fixtures build on it for loadout
 * cards and held weapons. Tests generally place their assets first, enter the editor with Edit and
 * only then open a menu. Those about saving edit inside RunInChild and call Reopen before they
 * check the result.
 */
#include <functional>
#include <set>

#include "assets/gameplay/characters/x_abilities.h"
#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/combat/x_damage.h"
#include "assets/gameplay/combat/x_die.h"
#include "assets/gameplay/combat/x_drop_loot.h"
#include "assets/gameplay/combat/x_explode_on_death.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/combat/x_progression.h"
#include "assets/gameplay/items/x_custom_item_holder_weapons.h"
#include "assets/gameplay/movement/x_jump.h"
#include "assets/gameplay/movement/x_move_platform.h"
#include "assets/gameplay/movement/x_rotate.h"
#include "assets/gameplay/pickups/x_get_picked_up.h"
#include "assets/gameplay/pickups/x_get_picked_up_weapon.h"
#include "assets/gameplay/props/x_interval.h"
#include "assets/gameplay/props/x_trap_asset.h"
#include "assets/gameplay/rules/x_win_when_defended.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/parts/x_customizable_text.h"
#include "assets/parts/x_invisible_in_play.h"
#include "assets/parts/x_skins.h"
#include "assets/vehicles/tank_controller.h"
#include "assets/vehicles/x_drive_car.h"
#include "assets/vehicles/x_vehicle_asset.h"
#include "assets/weapons/parts/x_custom_item_passive_buff.h"
#include "assets/weapons/x_weapon.h"
#include "behaviours/ai/x_ai.h"
#include "core/messages/conditions.h"
#include "editor/selection/select_and_drag.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/io/files.h"
#include "engine/io/text.h"
#include "engine/physics/physics.h"
#include "engine/platform/screen.h"
#include "engine/render/environment.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/text/text_label.h"
#include "game/loadouts/load_out_manager_creator.h"
#include "game/play/game_manager.h"
#include "game/play/game_mode.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/save_game_controller.h"
#include "tests/editor/editor_journey.h"
#include "tests/support/test_world.h"
#include "ui/editor/properties/context_menu_asset.h"
#include "ui/editor/properties/context_menu_game.h"
#include "ui/editor/properties/loadouts/menu_load_out.h"
#include "ui/editor/properties/pages/choice_buttons.h"
#include "ui/editor/properties/weapons/menu_weapons.h"
#include "ui/editor/studio/foldouts.h"
#include "ui/editor/studio/library/studio_library.h"
#include "ui/editor/studio/studio_dropdowns.h"
#include "ui/editor/studio/weapons/studio_weapons.h"
#include "ui/game/gui.h"
#include "ui/game/pause/landscape_tipp.h"
#include "ui/menu/shell/main_menu_ui.h"
#include "ui/studio/studio_kit.h"
#include "world/sound/x_audio_bubble.h"

namespace tavrik {
namespace {

// Its helpers look widgets up by name at each call and keep no references to them, so they go on
// working when a page is closed, opened again or shown for another asset.
class PropertyMenus : public EditorJourney {
protected:
    /// Each stands beside the last, out of the camera's way.
    int PutAside(const std::string& slug) {
        // The place follows from the number of assets already in the scene: with one there the
        // next stands at x 6, with two at x 12.
        return Put(slug, {6.0f * static_cast<float>(game.assetsInScene.size()), 0, 60}).id;
    }

    void ShowMenuOf(int id) {
        // Selecting nothing first makes the next call a real change of selection, even if this
        // asset was selected already.
        SelectAndDrag::SelectAsset(nullptr);
        SelectAndDrag::SelectAsset(&Asset(id));
        app.Step();
    }

    /// Without an asset, a page of the game's menu. A tab may follow a slash.
    void Open(int id, const std::string& page) {
        if (id == 0) {
            // Closes an asset's menu that may still be open, so that the game's menu is the one
            // the following taps and Part work on.
            Gui::HideContextMenus();
            app.Tap("OpenGameMenu");
        } else {
            ShowMenuOf(id);
        }
        // "Styles/LightTab" taps OpenStyles and then LightTab. Without a slash, find gives npos
        // and substr takes the whole name.
        const std::size_t slash = page.find('/');
        app.Tap("Open" + page.substr(0, slash));
        if (slash != std::string::npos) {
            app.Tap(page.substr(slash + 1));
            app.Wait(0.5);
        }
        app.Step();
    }

    // Searches the game's menu if that is open, and otherwise the asset's. A name with a slash is
    // looked up in two stages, at any depth: "PricePage/Points" finds the Points field of the
    // price page and not the one of the stats page. The widget has to exist, as callers get a
    // reference and cannot test for a missing one. It may well be inactive, which several tests
    // check through the result.
    static SceneObject& Part(const std::string& name) {
        ContextMenu& menu =
            Gui::ContextMenuGame->IsOpen() ? *Gui::ContextMenuGame.As<ContextMenu>() : *Gui::ContextMenuAsset;
        const std::size_t slash = name.find('/');
        const Ref<Transform> first = menu.transform->FindDescendant(name.substr(0, slash));
        return *(slash == std::string::npos ? first : first->FindDescendant(name.substr(slash + 1)))->sceneObject;
    }

    void ScrollTo(const std::string& widget) {
        // A widget outside a scroll view needs no scrolling. The step afterwards runs in either
        // case, so that a tap that follows meets the page in its new position.
        if (const Ref<ScrollView> page = Part(widget).GetComponentInParent<ScrollView>()) {
            page->Reveal(*Part(widget).GetComponent<UiRect>());
        }
        app.Step();
    }

    void Flip(const std::string& widget) {
        ScrollTo(widget);
        // A group of settings carries its switch in a Head child, a single setting carries it
        // directly. The tap path is chosen by whether that child exists.
        const bool isGroup = Part(widget).transform->Find("Head").IsAlive();
        app.Tap(widget + (isGroup ? "/Head/Switch" : "/Switch"));
        app.Step();
    }

    // Ends with Return, so that callers read the property after the field has accepted, limited or
    // refused the text.
    void Enter(const std::string& widget, const std::string& text) {
        ScrollTo(widget);
        app.Tap(widget + "/Field");
        app.Type(text);
        app.Key("Return");
    }

    /// Drags the handle to that share of the track.
    void Slide(const std::string& widget, float share) {
        ScrollTo(widget);
        // The share is measured along the track on screen: on a track that starts at x 100 and is
        // 200 wide, 0.25 lets go at x 150. It is not limited to 1, and tests pass 1.05 to pull the
        // handle past the end.
        const Rect track = Part(widget).transform->Find("Track/Slider/Track")->GetComponent<UiRect>()->ScreenRect();
        const Vector2 handle = app.PointOn(widget + "/Track/Slider/Track/Handle");
        app.Drag(handle, {track.x + track.width * share, handle.y});
        app.Step();
    }

    // Gives the text in the widget's field, which can differ from the stored value: the property
    // may be scaled or shown as a sign.
    static std::string Shown(const std::string& widget) {
        return Part(widget).GetComponentInChildren<InputField>()->Text();
    }

    // Leaves out hidden buttons, since the tools hold buttons that do not apply to the selected
    // asset. As a set, the result does not depend on their order.
    static std::set<std::string> Buttons() {
        std::set<std::string> names;
        for (const Transform* button : Part("Tools").transform->Children()) {
            if (button->sceneObject->IsActiveInHierarchy()) {
                names.insert(button->sceneObject->name);
            }
        }
        return names;
    }

    // The changes of the table below.
    using Change = std::function<void()>;
    // This and the next three return the action instead of doing it, so that a table row can run
    // it twice. They capture their arguments by value, because the parameters are gone by the time
    // the row runs.
    Change Flips(std::string widget) {
        return [=, this] { Flip(widget); };
    }
    Change Enters(std::string widget, std::string text) {
        return [=, this] { Enter(widget, text); };
    }
    Change Slides(std::string widget, float share) {
        return [=, this] { Slide(widget, share); };
    }
    Change Taps(std::string target) {
        return [=, this] { app.Tap(target); };
    }
};

// One row of the table: where to find the control, how to change it, and how to read the property
// behind it. An asset of 0 means a page of the game's menu, as in Open.
struct PropertyCase {
    int asset;
    std::string page;
    std::function<void()> change;
    std::function<float()> read;
    // What the property holds afterwards, which need not be what was typed. "12,5" is read as
    // 12.5, a distance of "7.9" becomes 7 and a rotation speed of "3.5" becomes 4. Some values are
    // scaled as well: the tank's acceleration of "450" is stored as 4500.
    float expected;
    const char* name;
};

// The value expression becomes a function that is evaluated at each read, and its own text becomes
// the row's name. It captures ids and small lookup functions, not the assets themselves, so the
// same row can be read again after Reopen. A bool reads as 1 or 0.
#define PROPERTY(asset, page, change, value, expected)                                              \
    PropertyCase {                                                                                  \
        asset, page, change, [=]() -> float { return static_cast<float>(value); }, expected, #value \
    }

// Each row is changed, undone and changed again, and the second change stays. All rows are then
// saved together, and the same readers check the game after it is opened again.
TEST_F(PropertyMenus, EveryPropertyChangesUndoesAndSurvivesReopening) {
    const int hero = PutPlayer().id, orc = PutAside("x_orc"), block = PutAside("x_block"), crate = PutAside("x_crate"),
              trap = PutAside("x_spiketrap"), apple = PutAside("x_apple"), tower = PutAside("x_radiotower"),
              area = PutAside("x_soundarea"), text = PutAside("x_text"), wall = PutAside("x_wall"),
              buggy = PutAside("x_buggy"), rifle = PutAside("x_autorifle_pickup"), shield = PutAside("x_shield_pickup"),
              tank = PutAside("x_tank");
    // The ids of placed assets count from 1 here, so the orc's entry is at its id less one.
    SaveGameSceneAsset& large = game.assetsInScene[orc - 1];
    // At twice its size, the orc stores half of the health and weight typed for it: 300 gives 150
    // and 16 gives 8. Lives and attack power are stored as typed.
    large.scale = large.targetScale = large.createdScale = Vector3::One * 2;
    const auto growth = [hero] { return Asset(hero).FactionAsset->Progression; };
    const auto settings = [] { return &Scene::Settings; };
    const auto car = [buggy] { return Asset(buggy).VehicleAsset->CarController; };
    const auto tracks = [tank] { return Asset(tank).VehicleAsset->TankController; };
    const auto carried = [](int id) { return Asset(id).GetPickedUpWeapon->CustomValues; };
    // A row may rest on those above it.
    const std::vector<PropertyCase> cases{
        PROPERTY(orc, "Stats", Enters("Healthpoints", "300"), Asset(orc).Health->CustomMaxHitpoints.value_or(0), 150),
        PROPERTY(orc, "Stats", Enters("AdditionalLives", "5"), Asset(orc).Health->AdditionalLives(), 5),
        PROPERTY(orc, "Stats", Flips("AutoHeal"), Asset(orc).Health->IsAutoHealEnabled, 1),
        PROPERTY(orc, "Stats", Enters("AttackPower", "12,5"), Asset(orc).Damage->AttackPower(), 12.5f),
        PROPERTY(orc, "Stats", Enters("ChargingDistance", "33"), Asset(orc).CharacterAsset->AI->ChargingDistance(), 33),
        PROPERTY(orc, "Stats", Enters("Points", "70"), Asset(orc).Die->GetPoinzOnDead(), 70),
        PROPERTY(orc, "Stats", Enters("Weight", "16"), Asset(orc).Rigid->CustomWeight.value_or(0), 8),
        PROPERTY(orc, "Behaviour", Taps("Button_Flee"), Asset(orc).CharacterAsset->AI->AiBehavior(), 4),
        PROPERTY(orc, "Team", Taps("Yellow"), Asset(orc).Faction->Faction(), 4),
        PROPERTY(hero, "Stats", Enters("WalkSpeed", "12"), Asset(hero).Move->CustomMovementSpeed.value_or(0), 12),
        PROPERTY(hero, "Stats", Enters("JumpPower", "17"), Asset(hero).Jump->JumpPower(), 17),
        PROPERTY(hero, "Stats", Flips("InfiniteLives"), Asset(hero).Health->HasInfiniteLives, 1),
        PROPERTY(hero, "Stats", Slides("Healthpoints", 1.05f), Asset(hero).Health->IsInvincible, 1),
        PROPERTY(hero, "Stats", Flips("Dash"), Asset(hero).FactionAsset->Abilities->AllowAbility, 0),
        PROPERTY(hero, "Controls", Taps("From above"), Asset(hero).FactionAsset->Controls->ActiveControlsIndex, 2),
        PROPERTY(hero, "Growth", Taps("EnableGrowth"), growth()->IsEnabledProgression, 1),
        PROPERTY(hero, "Growth", Enters("TopLevel", "15"), growth()->MaxProgression, 20),
        PROPERTY(hero, "Growth", Enters("TopSize", "+2"), growth()->ScaleMultiplier, 2),
        PROPERTY(hero, "Growth", Enters("TopHealth", "3"), growth()->HealthMultiplier, 3),
        PROPERTY(hero, "Growth", Enters("TopDamage", "4"), growth()->DamageMultiplier, 4),
        PROPERTY(hero, "Growth", Enters("TopDefense", "0.5"), growth()->DefenseMultiplier, 0.5f),
        PROPERTY(hero, "Growth", Enters("TopSpeed", "1"), growth()->SpeedMultiplier, 1),
        PROPERTY(hero, "Growth", Enters("TopJump", "1.5"), growth()->JumpMultiplier, 1.5f),
        PROPERTY(block, "Skins", Taps("Skin 2"), Asset(block).Skins->GetActiveSkinIndex(), 2),
        PROPERTY(block, "Stats", Flips("MovesSideways"), Asset(block).MovePlatform->IsHorizontalMovementEnabled(), 1),
        PROPERTY(block, "Stats", Enters("HorizontalDistance", "7.9"),
                 Asset(block).MovePlatform->MovingDistanceHorizontal(), 7),
        PROPERTY(block, "Stats", Enters("HorizontalSpeed", "5"), Asset(block).MovePlatform->HorizontalSpeed(), 5),
        PROPERTY(block, "Stats", Flips("MovesUpAndDown"), Asset(block).MovePlatform->IsVerticalMovementEnabled(), 1),
        PROPERTY(block, "Stats", Enters("VerticalDistance", "3"), Asset(block).MovePlatform->MovingDistanceVertical(),
                 3),
        PROPERTY(block, "Stats", Enters("VerticalSpeed", "6"), Asset(block).MovePlatform->VerticalSpeed(), 6),
        PROPERTY(block, "Stats", Flips("Rotates"), Asset(block).Rotate->isRotationEnabled, 1),
        PROPERTY(block, "Stats", Enters("RotationSpeed", "3.5"), Asset(block).Rotate->CurrentRotationSpeed(), 4),
        PROPERTY(block, "Stats", Flips("Clockwise"), Asset(block).Rotate->isRotatingClockwise, 0),
        PROPERTY(wall, "Stats", Flips("Physics"), Asset(wall).Rigid->IsMovable(), 1),
        PROPERTY(wall, "Stats", Flips("Hitbox"), Asset(wall).Rigid->HasHitbox, 0),
        PROPERTY(wall, "Stats", Flips("Invisible"), Asset(wall).InvisibleInPlay->IsInvisibleInPlay(), 1),
        PROPERTY(crate, "Stats", Flips("Destroyable"), Asset(crate).Health->IsHealthEnabled(), 1),
        PROPERTY(crate, "Stats", Flips("Explodes"), Asset(crate).Explode->IsExplosionEnabled(), 1),
        PROPERTY(crate, "Stats", Enters("ExplosionDamage", "250"), Asset(crate).Explode->ExplosionDamage(), 250),
        PROPERTY(trap, "Stats", Enters("Interval", "7"), Asset(trap).GetComponent<X_Interval>()->Interval(), 7),
        PROPERTY(trap, "Stats", Enters("StartDelay", "2.5"), Asset(trap).As<X_TrapAsset>()->StartDelay(), 2.5f),
        PROPERTY(apple, "Stats", Enters("Points", "40"), Asset(apple).GetPickedUp->Points(), 40),
        PROPERTY(apple, "Stats", Flips("AddToInventory"), Asset(apple).GetPickedUp->IsInventoryAsset, 1),
        PROPERTY(apple, "Stats", Flips("Usable"), Asset(apple).GetPickedUp->IsUsable, 0),
        PROPERTY(tower, "Defend", Enters("DefendTime", "5"), Asset(tower).WinWhenDefended->DefendTimer(), 10),
        PROPERTY(tower, "Defend", Flips("Defended"), Asset(tower).WinWhenDefended->IsEnabled(), 0),
        PROPERTY(area, "Sound", Taps("Crickets"), Asset(area).AudioBubble->GetAudioClipName() == "Crickets", 1),
        PROPERTY(area, "Sound", Enters("SoundRange", "60"), Asset(area).AudioBubble->GetRange(), 60),
        PROPERTY(area, "Sound", Enters("SoundVolume", "35"), Asset(area).AudioBubble->Volume, 0.35f),
        PROPERTY(area, "Sound", Flips("AmbientOverride"), Asset(area).AudioBubble->GetAmbientOverride(), 1),
        PROPERTY(text, "TextColor", Slides("Hue", 0.8f), Asset(text).CustomizableText->Hue(), 0.8f),
        PROPERTY(text, "TextColor", Slides("Saturation", 0.5f), Asset(text).CustomizableText->Saturation(), 0.5f),
        PROPERTY(text, "TextColor", Slides("Brightness", 0.3f), Asset(text).CustomizableText->Brightness(), 0.3f),
        PROPERTY(buggy, "Stats", Enters("CarSpeed", "45"), car()->EffectiveMaxSpeed(), 45),
        PROPERTY(buggy, "Stats", Enters("CarAcceleration", "999"), car()->EffectiveAcceleration(), 6000),
        PROPERTY(buggy, "Stats", Enters("CarBrake", "200"), car()->EffectiveBrakePower(), 2000),
        PROPERTY(tank, "Stats", Enters("CarSpeed", "40"), tracks()->MaxSpeed(), 40),
        PROPERTY(tank, "Stats", Enters("CarAcceleration", "450"), tracks()->EngineTorque(), 4500),
        PROPERTY(tank, "Stats", Enters("CarBrake", "1"), tracks()->BrakeTorque(), 1250),
        PROPERTY(rifle, "Stats", Enters("WeaponAttackPower", "2"),
                 carried(rifle).CustomAttackDamageMultiplier.value_or(0), 2),
        PROPERTY(rifle, "Stats", Enters("WeaponFireRate", "8"), carried(rifle).CustomShotsPerSecond.value_or(0), 8),
        PROPERTY(rifle, "Stats", Enters("WeaponShootingRange", "60"), carried(rifle).CustomShootingRange.value_or(0),
                 60),
        PROPERTY(shield, "Stats", Enters("WeaponDefense", "40"), carried(shield).CustomDefenseBuffAmount.value_or(0),
                 0.4f),
        PROPERTY(0, "World", Slides("Fog", 20.0f / 48), settings()->Fog(), 30),
        PROPERTY(0, "World", Slides("Gravity", 0.4f / 2.9f), Physics::Gravity().y, -7.905f),
        PROPERTY(0, "Styles/LightTab", Slides("LightIntensity", 0.25f), settings()->LightIntensity(), 0.5f),
        PROPERTY(0, "Styles/WaterTab", Slides("WaterHeight", 0.25f), settings()->WaterHeight(), 3),
        PROPERTY(0, "World", Flips("HasTerrain"), settings()->IsAbyss(), 1),
        PROPERTY(0, "TeamDamage", Flips("TeamDamage"), settings()->FriendlyFireEnabled, 1),
    };

    // The lambda captures by reference, so it works on the same table that is read again below.
    RunInChild([&] {
        Edit();
        for (const PropertyCase& each : cases) {
            SCOPED_TRACE(each.name);
            const float before = each.read();
            const int steps = UndoSteps();
            // A row whose property already had the expected value would pass without its control
            // doing anything, so the run stops here.
            ASSERT_NE(before, each.expected);
            Open(each.asset, each.page);
            each.change();
            EXPECT_FLOAT_EQ(each.read(), each.expected);
            // One change must make exactly one step, even a drag that moves a slider through many
            // values.
            ASSERT_EQ(UndoSteps(), steps + 1);
            Undo();
            EXPECT_EQ(each.read(), before);
            // This only works if the undo has put the control back too.
            each.change();
            // The undo took the count back to where it was, so the repeated change brings it to
            // one more, not two. It is left in place for later rows and for the save.
            ASSERT_EQ(UndoSteps(), steps + 1);
        }
        // Saving comes after the last row, so one saved game has to carry the changes of the whole
        // table.
        EXPECT_TRUE(Await(SaveGameController::ForceSave(false)));
    });

    Reopen();
    // Nothing has been changed since Reopen, so these values can only come from the saved game.
    for (const PropertyCase& each : cases) {
        EXPECT_FLOAT_EQ(each.read(), each.expected) << each.name;
    }
    Open(orc, "Stats");
    // The field shows the typed 300 although 150 is stored, so the size of 2 is counted in again
    // for display.
    EXPECT_EQ(Shown("Healthpoints"), "300");
    Open(hero, "Stats");
    // Pulling the health slider past its end made the hero invincible, and the field shows that as
    // a sign instead of a number.
    EXPECT_EQ(Shown("Healthpoints"), "∞");
    EXPECT_FALSE(Part("AdditionalLives").IsActiveInHierarchy());
    // The car's rows are in the same page but stay hidden for a character.
    EXPECT_FALSE(Part("CarSpeed").IsActiveInHierarchy());
    Open(buggy, "Stats");
    EXPECT_EQ(Shown("CarSpeed"), "45");
    // The 999 typed was limited to 600, which is stored as 6000.
    EXPECT_EQ(Shown("CarAcceleration"), "600");

    Gui::ContextMenuAsset->CloseMenu();
    app.Tap("StartTestPlay");
    Choose("Start");
    AwaitRun();
    for (const int id : {hero, orc}) {
        // The same blow strikes both, so the difference in outcome comes from what was set in the
        // menu: the hero is invincible, while the orc has 150 health.
        Asset(id).Health->TakeDamage(5000, 0, Vector3::Up, nullptr, true);
    }
    EXPECT_FALSE(Asset(hero).Health->IsDead());
    EXPECT_TRUE(Asset(orc).Health->IsDead());
}

#undef PROPERTY

TEST_F(PropertyMenus, EachAssetOffersItsOwnButtonsAndLookingChangesNothing) {
    // The expected buttons for each kind of asset. The assets are placed while this list is built,
    // which has to happen before Edit.
    const std::vector<std::pair<int, std::set<std::string>>> offers{
        {PutPlayer().id,
         {"Playable", "OpenStats", "OpenControls", "OpenTeam", "OpenSkins", "OpenBehaviour", "OpenGrowth",
          "OpenWeapons"}},
        {PutAside("x_orc"),
         {"Playable", "OpenStats", "OpenTeam", "OpenBehaviour", "OpenGrowth", "OpenWeapons", "OpenLoot", "OpenLesson"}},
        {PutAside("x_door"), {"OpenStats", "OpenLock", "OpenLesson"}},
        {PutAside("x_apple"), {"OpenStats", "OpenPrice"}},
        {PutAside("x_star"), {"OpenStats", "OpenLesson"}},
        {PutAside("x_text"), {"OpenStats", "OpenText", "OpenTextColor"}},
        {PutAside("x_block"), {"OpenStats", "OpenSkins", "Snapping"}},
        {PutAside("x_radiotower"), {"OpenStats", "OpenTeam", "OpenDefend", "OpenLesson"}},
    };
    Edit();
    // Taken before the first menu opens, so the comparison after the loop catches a page that
    // writes to an asset merely by being shown.
    const std::string before = SavedAssets();
    // Each pair is copied, because the dialogue button is added to the set below.
    for (auto [id, buttons] : offers) {
        // The dialogue button is offered for all of these assets except the player, so it is added
        // here and not repeated in the table.
        if (id != Player().id) {
            buttons.insert("OpenDialogue");
        }
        ShowMenuOf(id);
        EXPECT_EQ(Buttons(), buttons) << Asset(id).slug;
        EXPECT_FALSE(app.IsVisible("StartTestPlay"));
        app.Tap("OpenStats");
        app.Tap("StatsPage/Header/Back");
    }
    EXPECT_EQ(SavedAssets(), before);
    EXPECT_EQ(UndoSteps(), 0);

    Open(offers[0].first, "Team");
    EXPECT_EQ(Part("TeamPage").GetComponentsInChildren<FactionButton>().size(), 9u);
    GameManager::CurrentGameMode->MaxTeamCount = 2;
    // Opened again so that the page is filled under the new limit. With a limit of 2 it offers
    // three buttons where it had nine.
    Open(offers[0].first, "Team");
    EXPECT_EQ(Part("TeamPage").GetComponentsInChildren<FactionButton>().size(), 3u);

    app.Tap("TeamPage/Header/Back");
    // Closing the menu must also drop the selection, and the button to start test play, hidden
    // while a menu is open, must come back.
    app.Tap("AssetMain/Close");
    EXPECT_FALSE(SelectAndDrag::SelectedAsset);
    EXPECT_TRUE(app.IsVisible("StartTestPlay"));
}

TEST_F(PropertyMenus, ATallPageLeavesTheButtonsBelowItFreeInEitherShape) {
    const int orc = PutAside("x_orc");
    Edit();
    // First upright, then on its side. The wait after the change gives the layout time to settle
    // before the page opens.
    for (const auto [width, height] : {std::pair{450, 800}, {800, 450}}) {
        Screen::SetWindowSize(width, height);
        app.Wait(0.5);
        Open(orc, "Stats");
        // Relies on PointOn throwing when the button cannot be reached at its place on the screen,
        // as when the open page covers it.
        EXPECT_NO_THROW(app.PointOn("SelectArea")) << width << "x" << height;
        EXPECT_NO_THROW(app.PointOn("Undo")) << width << "x" << height;
    }
}

TEST_F(PropertyMenus, TheTipToTurnThePhoneGivesWayToAMenu) {
    const int orc = PutAside("x_orc");
    Edit();
    // As its own timing does, some seconds into building.
    Gui::landscapeTipp->EnablePanel(true);
    app.Step();
    ASSERT_TRUE(app.IsVisible("LandscapeTip"));
    Open(orc, "Stats");
    EXPECT_FALSE(app.IsVisible("LandscapeTip"));
    // Asked for again while the menu is open, the tip must stay away, so its own timing cannot put
    // it over the menu.
    Gui::landscapeTipp->EnablePanel(true);
    app.Step();
    EXPECT_FALSE(app.IsVisible("LandscapeTip"));
}

// Follows which loops can be heard through a whole session: with the page shut, open, changed and
// undone, and then while the player walks in and out of the area's range.
TEST_F(PropertyMenus, ASoundAreaIsHeardOnlyWhileItsPageIsOpenAndInItsRangeInPlay) {
    game.customBackgroundSound = "Birds";
    const int area =
        Put("x_soundarea", {0, 0, 0}, {{"audioClipName", "Cave"}, {"isAmbientOverride", "True"}, {"volumeLevel", "1"}})
            .id;
    Edit();
    // Gathers the names of looping sources that are playing. They are sorted because the order in
    // which sources are found does not matter here, and a name is listed once per source, so a
    // sound that plays twice fails the comparison.
    const auto heard = [] {
        std::vector<std::string> names;
        for (const SoundSource* source : FindComponents<SoundSource>()) {
            if (source->loops && source->IsPlaying() && source->clip) {
                names.push_back(source->clip->name);
            }
        }
        std::ranges::sort(names);
        return names;
    };
    using Heard = std::vector<std::string>;
    EXPECT_EQ(heard(), Heard{"Birds"});
    Open(area, "Sound");
    // The open page previews the area's clip in place of the background sound, not along with it.
    EXPECT_EQ(heard(), Heard{"Cave"});
    app.Tap("Crickets");
    EXPECT_EQ(heard(), Heard{"Crickets"});
    Enter("SoundRange", "20");
    app.Tap("SoundPage/Header/Back");
    app.Step();
    EXPECT_EQ(heard(), Heard{"Birds"});
    // An undo with the page shut previews nothing.
    Undo();
    // The first undo took back the range and this one takes back the clip, so the area has Cave
    // again.
    Undo();
    EXPECT_EQ(Asset(area).AudioBubble->GetAudioClipName(), "Cave");
    EXPECT_EQ(heard(), Heard{"Birds"});
    Open(area, "Sound");
    // The two undos removed the earlier range as well, so it is entered again for the walk below.
    Enter("SoundRange", "20");
    Gui::HideContextMenus();

    StartTestPlay();
    app.Wait(1);
    // The area lies at the origin with a range of 20, so x -30 and z 25 are outside while x 3 and
    // z 15 are inside. Coming back to x 3 at the end shows that the area's sound starts again
    // after it has stopped.
    const std::pair<Vector3, const char*> walk[] = {
        {{-30, 0, 0}, "Birds"}, {{3, 0, 0}, "Cave"}, {{0, 0, 15}, "Cave"}, {{0, 0, 25}, "Birds"}, {{3, 0, 0}, "Cave"}};
    for (const auto& [place, sound] : walk) {
        MovePlayerTo(place);
        // Gives the change from one sound to the other time to finish before the sources are
        // listed.
        app.Wait(0.5);
        EXPECT_EQ(heard(), Heard{sound}) << place.z;
    }
    StopTestPlay();
    app.Wait(0.5);
    EXPECT_EQ(heard(), Heard{"Birds"});
}

TEST_F(PropertyMenus, UndoFindsItsOwnAssetAndTypingOnlyTakesNumbers) {
    const int first = PutPlayer({}, {{"CustomJumpPower", "12.5"}}).id, second = PutAside("x_orc");
    Edit();
    Open(first, "Stats");
    // The first three are refused and the field goes back to 12.5. The last is a valid number but
    // changes nothing, so it must not make an undo step either.
    for (const char* noNumber : {"abc", "∞", "7.", "12.5"}) {
        Enter("JumpPower", noNumber);
        EXPECT_EQ(Shown("JumpPower"), "12.5");
    }
    EXPECT_EQ(UndoSteps(), 0);

    // The slider runs from 1 to 30, a span of 29. A share of 4/29 therefore gives 1 + 4 = 5, and
    // the next drag to 6/29 gives 7.
    Slide("JumpPower", 4.0f / 29);
    Slide("JumpPower", 6.0f / 29);
    EXPECT_EQ(Asset(first).Jump->JumpPower(), 7);
    // The undos below run while another character's page is open. They have to reach the first
    // character and leave both the second one's jump power and its open field alone.
    Open(second, "Stats");
    const std::string others = Shown("JumpPower");
    Undo();
    EXPECT_EQ(Asset(first).Jump->JumpPower(), 5);
    Undo();
    EXPECT_EQ(Asset(first).Jump->JumpPower(), 12.5f);
    // Still without a value of its own, so the undo did not write to the selected asset by
    // mistake.
    EXPECT_FALSE(Asset(second).Jump->CustomJumpPower);
    EXPECT_EQ(Shown("JumpPower"), others);

    // A typed number is limited to the top of 1000. However large it is, it does not make the
    // character invincible, unlike a slider pulled past its end.
    Enter("Healthpoints", "999999");
    EXPECT_EQ(Shown("Healthpoints"), "1000");
    EXPECT_FALSE(Asset(second).Health->IsInvincible);
}

// Switching on physics or the platform's movement switches the other off. Each flip is still one
// undo step, which has to restore both sides.
TEST_F(PropertyMenus, PlatformAndPhysicsExcludeEachOtherAndThePlatformMovesInPlay) {
    const int block = Put("x_block", {0, 0, 0}).id;
    Edit();
    Select(block);
    app.Tap("OpenStats");
    Flip("Physics");
    // Physics was on from the line before, and this flip must turn it off and hide the weight that
    // belongs to it.
    Flip("MovesSideways");
    EXPECT_FALSE(Asset(block).Rigid->IsMovable());
    EXPECT_FALSE(Part("Weight").IsActiveInHierarchy());
    // Now the other way round: physics stops the platform's movement and hides its speed.
    Flip("Physics");
    EXPECT_FALSE(Asset(block).Move->IsDriven());
    EXPECT_FALSE(Part("HorizontalSpeed").IsActiveInHierarchy());

    // Takes back only the last flip, so the block is a moving platform again for the test play.
    Undo();
    EXPECT_FALSE(Asset(block).Rigid->IsMovable());
    EXPECT_TRUE(Part("HorizontalSpeed").IsActiveInHierarchy());
    StartTestPlay();
    EXPECT_FALSE(Gui::IsContextMenuOpen());
    app.Wait(1.5);
    // The block was placed at x 0, so a distance of more than 1 to either side shows that it
    // moved.
    EXPECT_GT(std::abs(PlaceOf(block).x), 1);

    StopTestPlay();
    // Takes back the flip of MovesSideways, which returns the block to the state after the first
    // flip: physics on, no movement.
    Undo();
    EXPECT_TRUE(Asset(block).Rigid->IsMovable());
    EXPECT_FALSE(Asset(block).Move->IsDriven());
}

TEST_F(PropertyMenus, UndoBringsBackTheLootAndThePriceThatASwitchEmptied) {
    const int orc = PutAside("x_orc"), apple = PutAside("x_apple");
    Edit();
    // Goes through the id at each call, so it reads the current list after an undo as well.
    const auto loot = [&] { return Asset(orc).DropLoot->LootProperties.lootItems.size(); };
    // Written straight to the asset and not through the menu, so it adds no undo step and the
    // first undo below belongs to the tap on Playable.
    Asset(orc).DropLoot->LootProperties.lootItems.emplace_back().itemSlug = "x_apple";

    ShowMenuOf(orc);
    // Making the orc the player empties its loot. The undo has to bring back the loot as well as
    // the former player.
    app.Tap("Playable");
    EXPECT_EQ(Player().id, orc);
    EXPECT_EQ(loot(), 0u);
    Undo();
    EXPECT_NE(Player().id, orc);
    EXPECT_EQ(loot(), 1u);

    app.Tap("OpenStats");
    // Flipping this switch empties the loot in the same way, and its undo must also show the loot
    // button again.
    Flip("Destroyable");
    app.Tap("StatsPage/Header/Back");
    EXPECT_EQ(loot(), 0u);
    Undo();
    EXPECT_EQ(loot(), 1u);
    EXPECT_TRUE(app.IsVisible("OpenLoot"));

    // Fetches the properties anew at each call, so no pointer is kept across the flip and the
    // undo.
    const auto price = [&] { return Asset(apple).GetPickedUp->NewPickupExchangeProperties; };
    // The item has to be an inventory item first, so that the flip below switches this off, which
    // sets the price to 0.
    Asset(apple).GetPickedUp->IsInventoryAsset = true;
    price()->pointsAmount = 5;
    Open(apple, "Stats");
    Flip("AddToInventory");
    EXPECT_EQ(price()->pointsAmount, 0);
    Undo();
    EXPECT_EQ(price()->pointsAmount, 5);

    // Opens the page directly, to check that its field is filled from the restored price and not
    // from the 0 in between.
    Gui::ContextMenuAsset->OpenPage(Part("PricePage"));
    app.Step();
    EXPECT_EQ(Shown("PricePage/Points"), "5") << "The price page shows what the undo brought back";
}

TEST_F(PropertyMenus, TextShowsEachLetterAndIsOneStep) {
    const int block = PutAside("x_text");
    Edit();
    const X_CustomizableText& text = *Asset(block).CustomizableText;
    const std::string before = text.GetText();
    Open(block, "Text");
    app.Tap("Words");
    // The controls are blocked while the field has the focus, so typed letters cannot act as keys
    // of the editor.
    EXPECT_FALSE(ConditionHandler::Controls.IsAllowed());
    for (const std::string typed : {"H", "He", "Hey"}) {
        // Types only the last letter of each text, since the earlier ones are already in the
        // field: for "He" it types "e".
        app.Type(typed.substr(typed.size() - 1));
        EXPECT_EQ(text.GetText(), typed);
    }
    // Closing the menu ends the typing.
    SelectAndDrag::SelectAsset(nullptr);
    EXPECT_TRUE(ConditionHandler::Controls.IsAllowed());
    // The three letters were applied one by one, yet they make a single step that takes all of
    // them back.
    ASSERT_EQ(UndoSteps(), 1);
    Undo();
    EXPECT_EQ(text.GetText(), before);
}

// Two matters of the game's menu: fog appears only while the page with its slider is open, and
// rules that record no undo step must still reach the saved game.
TEST_F(PropertyMenus, FogShowsOnlyWithItsSliderAndRulesWithoutUndoAreSavedByThemselves) {
    RunInChild(
        [&] {
            Edit();
            Open(0, "World");
            EXPECT_TRUE(Environment::Current().fog);
            Open(0, "Mode");
            EXPECT_FALSE(Environment::Current().fog);
            // The number of eliminations has no meaning until the deathmatch is switched on, so
            // its row is hidden before the flip.
            EXPECT_FALSE(app.IsVisible("Eliminations"));
            Flip("Deathmatch");
            // Pulled past the end, the slider stops at its top of 100, the number that the
            // sentence below must name.
            Slide("Eliminations", 1.05f);
            EXPECT_TRUE(app.IsVisible("In a team deathmatch, the first team to reach 100 eliminations wins."));
            Open(0, "Progress");
            Flip("SaveProgress");
            EXPECT_EQ(UndoSteps(), 0);
            // Waits out the automatic save with two seconds to spare. The child then ends in a
            // crash, so no orderly exit can do the saving instead.
            app.Wait(SaveGameController::SecondsToAutoSave + 2);
        },
        Ending::Crash);

    Reopen();
    EXPECT_EQ(Scene::Settings.GameMode, GameModes::TeamDeathmatch);
    EXPECT_EQ(Scene::Settings.TeamDeathMatchEliminationCount, 100);
    EXPECT_FALSE(Scene::Settings.PlaySavegameEnabled);
}

/// The loadout page's cards, in order. Each is named by its loadout id, and its picker's weapons by their slugs.
// Studio's weapons section: the hands, left first, start on the left; the chooser beside it shows a weapon before the
// equip button puts it in the chosen hand as one undo step; a playable character of a game with loadouts gets the
// notice instead, whose button removes the loadouts once the creator's box is confirmed.
TEST_F(PropertyMenus, StudiosWeaponsSectionChoosesBeforeItEquipsAndGivesWayToTheLoadouts) {
    Screen::SetWindowSize(1280, 720);
    Edit(Edition::Studio);
    // Kept as a reference, because the same asset is selected twice in this test.
    X_Asset& knight = *X_Assets::CurrentPlayerAsset;
    SelectAndDrag::SelectAsset(&knight);
    app.Wait(0.3);
    // Studio's sections belong to the foldouts and not to the context menus that Part searches, so
    // this finds and reveals them there.
    const auto reveal = [&](const std::string& name) {
        const Ref<Transform> found = FoldoutsViewController::Instance()->transform->FindDescendant(name);
        found->GetComponentInParent<ScrollView>()->Reveal(*found->GetComponent<UiRect>());
        app.Step();
    };
    reveal("WeaponSection");
    app.Tap("WeaponSection");
    app.Wait(0.5);
    const Ref<MenuWeapons> page = FoldoutsViewController::Instance()->GetComponentInChildren<MenuWeapons>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->SelectedHand, 1) << "Studio starts on the left hand";
    const X_CustomItemHolder_Weapons& holder = *MenuWeapons::HolderOf(&knight);
    // A copy from before any change, to compare with. The holder above is a reference and shows
    // the current slugs.
    const std::vector<std::string> held = holder.Items.CurrentItemSlugs;
    reveal("RightHand");
    app.Tap("StudioHands/RightHand");
    EXPECT_EQ(page->SelectedHand, 0);

    reveal("ChangeWeapon");
    app.Tap("ChangeWeapon");
    // The chooser's pictures arrive some time after it opens, so the test waits for one, up to ten
    // seconds, before it taps.
    app.Until("WeaponChooser/x_axe/Picture", 10);
    app.Wait(0.3);
    const Ref<TavrikStudioChooseAssetPanelWeapon> chooser =
        FoldoutsViewController::Instance()->GetComponentInChildren<TavrikStudioChooseAssetPanelWeapon>();
    EXPECT_FALSE(app.IsVisible("EquipWeapon")) << "nothing shown yet";
    app.Tap("WeaponChooser/x_axe");
    ASSERT_TRUE(chooser->CurrentWeaponButton());
    EXPECT_TRUE(app.IsVisible("WeaponChooser/x_axe/Stroke"));
    EXPECT_EQ(holder.Items.CurrentItemSlugs, held) << "a click only shows it";
    EXPECT_TRUE(app.IsVisible("Equip in the right hand"));
    app.Tap("WeaponChooser/x_greatsword");
    EXPECT_FALSE(app.IsVisible("WeaponChooser/x_axe/Stroke"));
    EXPECT_TRUE(app.IsVisible("Equip in both hands")) << "a two-handed one, whichever hand";
    app.Tap("WeaponChooser/x_axe");
    // Counted only after several weapons were shown, so the single step that follows belongs to
    // the equip button.
    const int steps = UndoSteps();
    app.Tap("EquipWeapon");
    app.Wait(0.2);
    EXPECT_EQ(UndoSteps(), steps + 1);
    ASSERT_FALSE(holder.Items.CurrentItemSlugs.empty());
    // Index 0 is the right hand, the same number that SelectedHand had after the tap on RightHand.
    EXPECT_EQ(holder.Items.CurrentItemSlugs[0], "x_axe");
    app.Key("Ctrl+Z");
    app.Wait(0.3);
    EXPECT_EQ(holder.Items.CurrentItemSlugs, held);

    // With a loadout the section gives way; removing the loadouts asks first.
    const Ref<LoadOutManagerCreator> loadouts = Scene::LoadOutManagerCreator();
    loadouts->LoadLoadOutData();
    loadouts->CachedLoadOutCreatorData.AddWeapon(LoadOutWeaponData(1, "x_bolt9mm"));
    loadouts->ApplyLoadOut();
    // The knight is selected anew, so that the section is built again now that a loadout exists.
    SelectAndDrag::SelectAsset(nullptr);
    SelectAndDrag::SelectAsset(&knight);
    app.Wait(0.3);
    reveal("WeaponSection");
    app.Tap("WeaponSection");
    app.Wait(0.5);
    EXPECT_FALSE(app.IsVisible("WeaponChooser/x_sword"));
    reveal("RemoveLoadouts");
    ASSERT_TRUE(app.IsVisible("RemoveLoadouts"));
    EXPECT_FALSE(app.IsVisible("StudioHands/RightHand"));
    app.Tap("RemoveLoadouts");
    app.Until("CreatorModal/Confirm");
    EXPECT_TRUE(LoadOutManagerCreator::IsLoadOutEnabled()) << "not before the box is confirmed";
    app.Tap("CreatorModal/Confirm");
    app.Wait(0.3);
    EXPECT_FALSE(LoadOutManagerCreator::IsLoadOutEnabled());
    EXPECT_FALSE(app.IsVisible("RemoveLoadouts"));
    EXPECT_TRUE(app.IsVisible("StudioHands/RightHand"));
}

// Studio's sound section picks a sound area's clip from a dropdown. Undone after another area was selected, the step
// gives the first area its clip back and leaves the dropdown showing the second.
TEST_F(PropertyMenus, StudiosClipDropdownChoosesAndItsUndoRestoresOnlyTheClipOfItsArea) {
    const int cave = Put("x_soundarea", {0, 0, 0}, {{"audioClipName", "Cave"}}).id;
    const int quiet = PutAside("x_soundarea");
    Screen::SetWindowSize(1280, 720);
    Edit(Edition::Studio);
    // Selects the area before it opens the section, so the same steps serve for both areas.
    const auto openSection = [&](int id) {
        SelectAndDrag::SelectAsset(&Asset(id));
        app.Wait(0.3);
        app.Tap("SoundSection");
        app.Wait(0.5);
    };
    openSection(cave);
    // Fetched once and used for both areas, so the checks below also cover that the dropdown
    // follows the selection.
    const Ref<TavrikStudioDropdownSoundBubble> clips =
        FoldoutsViewController::Instance()->GetComponentInChildren<TavrikStudioDropdownSoundBubble>();
    ASSERT_TRUE(clips);
    // Gives the option that is chosen now. An index out of range makes at() throw, and the test
    // fails instead of reading past the list.
    const auto shown = [&] { return clips->Options().at(clips->CurrentOptionIndex()); };
    EXPECT_EQ(shown(), "Cave");
    EXPECT_EQ(clips->Options().front(), "") << "none first";
    const int steps = UndoSteps();
    app.Tap("ClipDropdown");
    app.Tap("Crickets");
    EXPECT_EQ(Asset(cave).AudioBubble->GetAudioClipName(), "Crickets");
    EXPECT_EQ(UndoSteps(), steps + 1);

    openSection(quiet);
    EXPECT_EQ(shown(), "") << "an area without a clip shows none";
    EXPECT_EQ(UndoSteps(), steps + 1) << "showing it is no step";
    // The other area is selected by now, so the step has to find its own area and must not use the
    // selection.
    app.Key("Ctrl+Z");
    app.Wait(0.3);
    EXPECT_EQ(Asset(cave).AudioBubble->GetAudioClipName(), "Cave");
    EXPECT_EQ(Asset(quiet).AudioBubble->GetAudioClipName(), "");
    EXPECT_EQ(shown(), "") << "the dropdown stays with the selected area";
}

// Studio's skin section has an icon for each look, the asset's own chosen; choosing another puts it on as one step.
TEST_F(PropertyMenus, StudiosSkinIconsChooseALookAsOneStep) {
    const int block = PutAside("x_block");
    Screen::SetWindowSize(1280, 720);
    Edit(Edition::Studio);
    SelectAndDrag::SelectAsset(&Asset(block));
    app.Wait(0.3);
    app.Tap("SkinSection");
    app.Wait(0.5);
    const X_Skins& skins = *Asset(block).Skins;
    const Ref<SkinPanelController> panel =
        FoldoutsViewController::Instance()->GetComponentInChildren<SkinPanelController>();
    ASSERT_TRUE(panel);
    TavrikStudioIconSelectGroup& icons = *panel->IconGroup();
    // One icon for each skin, so an icon's index is also the index of its skin. The checks below
    // rest on that.
    ASSERT_EQ(icons.iconList.size(), skins.assetSkins.size());
    EXPECT_EQ(icons.currentIcon, skins.GetActiveSkinIndex());
    EXPECT_FALSE(icons.iconList[icons.currentIcon]->button->IsInteractable()) << "the chosen one cannot be pressed";
    const int before = skins.GetActiveSkinIndex();
    // Picks a look that is not worn yet: 2, or 1 if 2 is the present one. The present one cannot
    // be tapped.
    const int other = before == 2 ? 1 : 2;
    const int steps = UndoSteps();
    app.Tap("SkinIcons/Skin " + std::to_string(other));
    EXPECT_EQ(skins.GetActiveSkinIndex(), other);
    EXPECT_EQ(icons.currentIcon, other);
    EXPECT_EQ(UndoSteps(), steps + 1);
    app.Key("Ctrl+Z");
    app.Wait(0.3);
    EXPECT_EQ(Asset(block).Skins->GetActiveSkinIndex(), before);
}

// Adds access to the loadout page's cards. A card is addressed by its position, which is also the
// number in its widget name: the card at 1 is LoadoutWeapon1.
class LoadoutPage : public PropertyMenus {
protected:
    // Collected anew at each call, as adding and removing change the list. Children that are no
    // cards are passed over, so the positions count cards only.
    static std::vector<Ref<ContextMenuLoadOutWeaponCard>> Cards() {
        std::vector<Ref<ContextMenuLoadOutWeaponCard>> cards;
        for (const Transform* child : Part("Cards").transform->Children()) {
            if (const Ref<ContextMenuLoadOutWeaponCard> card = child->GetComponent<ContextMenuLoadOutWeaponCard>()) {
                cards.push_back(card);
            }
        }
        return cards;
    }
    // Searches within a single card, because the cards have parts of the same names. A position
    // without a card makes at() throw.
    static SceneObject& CardPart(int card, const std::string& name) {
        return *Cards().at(card)->transform->FindDescendant(name)->sceneObject;
    }
    void TapOn(const std::string& target) {
        ScrollTo(target);
        app.Tap(target);
        app.Wait(0.2);
    }
    // Joins the rows that are switched on into one text, such as "Damage=2 Range=30 ", with the
    // leading "Sum" cut from each name. It asks for the row's own state and searches inactive
    // objects, so a folded card can be read too.
    static std::string Summary(int card) {
        std::string shown;
        for (const std::string row : {"SumDamage", "SumForce", "SumRange", "SumRate", "SumDefence"}) {
            SceneObject& object = CardPart(card, row);
            if (object.IsActiveSelf()) {
                shown +=
                    row.substr(3) + "=" + object.GetComponentInChildren<TextLabel>(Include::Inactive)->Text() + " ";
            }
        }
        return shown;
    }
    // What the scene holds, in contrast to Data() of a card, which is the copy the page works on.
    static const std::vector<LoadOutWeaponData>& Stored() { return Scene::Settings.LoadOutCreatorData.weapons; }
};

TEST_F(LoadoutPage, CardsAddFoldTakeAnotherWeaponAndReachTheSceneOnlyWhenThePageCloses) {
    Edit();
    Open(0, "Loadout");
    EXPECT_TRUE(Cards().empty());
    // Weapons can be added only when their bundles are loaded. Until then a spinner stands in the
    // button's place.
    app.Until([] { return Scene::LoadOutManagerCreator()->IsLoadOutEditorBundlesLoaded; }, 30);
    app.Wait(0.3);
    EXPECT_TRUE(Part("AddReady").IsActiveSelf());
    EXPECT_FALSE(Part("AddSpinner").IsActiveSelf());

    app.Tap("AddLoadoutWeapon");
    // The card appears before its weapon is loaded, so the wait covers both.
    app.Until([] { return Cards().size() == 1 && Cards()[0]->CurrentWeapon(); }, 5);
    EXPECT_EQ(CardPart(0, "WeaponName").GetComponent<TextLabel>()->Text(), "Bolt Pistol");
    EXPECT_TRUE(app.IsVisible("AddLoadoutWeapon")) << "scrolled into view";
    app.Tap("AddLoadoutWeapon");
    app.Wait(0.3);
    ASSERT_EQ(Cards().size(), 2u);
    EXPECT_FALSE(Cards()[0]->IsExpanded()) << "the new card folds the open one";
    EXPECT_TRUE(Cards()[1]->IsExpanded());
    EXPECT_TRUE(Stored().empty()) << "the working copy reaches the scene when the page closes";

    TapOn("LoadoutWeapon1/x_sword");
    EXPECT_EQ(Cards()[1]->Data()->slug, "x_sword");
    EXPECT_FALSE(CardPart(1, "Range").IsActiveSelf()) << "a sword does not shoot";
    // A stat that the weapon does not have is stored as -1.
    EXPECT_EQ(Cards()[1]->Data()->CustomShootingRange, -1);
    Enter("LoadoutWeapon1/Damage", "2");
    // Compares only the beginning, since the sword's summary may go on with other stats.
    EXPECT_THAT(Summary(1), testing::StartsWith("Damage=2 "));
    Enter("LoadoutWeapon1/Damage", "99");
    EXPECT_EQ(Cards()[1]->Data()->CustomAttackDamageMultiplier, 10) << "the top of the creator's range";
    EXPECT_EQ(UndoSteps(), 0) << "loadout edits record no undo step";

    // Leaving the page writes the working copy to the scene, which the checks below read through
    // Stored.
    app.Tap("Back");
    app.Wait(0.3);
    EXPECT_TRUE(LoadOutManagerCreator::IsLoadOutEnabled());
    ASSERT_EQ(Stored().size(), 2u);
    EXPECT_EQ(Stored()[0].slug, "x_bolt9mm");
    EXPECT_EQ(Stored()[1].slug, "x_sword");
    EXPECT_EQ(Stored()[1].CustomAttackDamageMultiplier, 10);

    Open(0, "Loadout");
    app.Wait(0.3);
    ASSERT_EQ(Cards().size(), 2u);
    // The last card goes first, so the other one keeps its position and its name LoadoutWeapon0.
    TapOn("LoadoutWeapon1/Remove");
    TapOn("LoadoutWeapon0/Remove");
    EXPECT_TRUE(Cards().empty());
    EXPECT_TRUE(LoadOutManagerCreator::IsLoadOutEnabled()) << "until the page closes";
    app.Tap("Back");
    app.Wait(0.3);
    EXPECT_FALSE(LoadOutManagerCreator::IsLoadOutEnabled());
}

TEST_F(LoadoutPage, ACardWritesEachStatTheWeaponHasAndTheLoadoutSurvivesAKilledApp) {
    // Set in the game's data before Edit, so the page has to build its cards from an existing
    // loadout.
    game.LoadOutCreatorData.weapons = {{0, "x_shield"}, {1, "x_bolt9mm"}};
    RunInChild(
        [&] {
            Edit();
            Open(0, "Loadout");
            app.Wait(0.5);
            ASSERT_EQ(Cards().size(), 2u);
            TapOn("LoadoutWeapon0/Toggle");
            EXPECT_TRUE(CardPart(0, "Defence").IsActiveSelf());
            EXPECT_EQ(Cards()[0]->Data()->CustomDefenseBuffAmount, 25) << "the shield's own, written once shown";
            Enter("LoadoutWeapon0/Defence", "40");
            // The loadout keeps the number as typed, while the same entry on a character's weapon
            // page is stored as 0.4.
            EXPECT_EQ(Cards()[0]->Data()->CustomDefenseBuffAmount, 40);
            TapOn("LoadoutWeapon1/Toggle");
            EXPECT_FALSE(Cards()[0]->IsExpanded());
            EXPECT_FALSE(CardPart(1, "Rate").IsActiveSelf()) << "the bolt pistol is no automatic";
            EXPECT_EQ(UndoSteps(), 0);
            // Closing the page comes first, because only then does the loadout reach the scene and
            // with it the automatic save.
            app.Tap("Back");
            app.Wait(SaveGameController::SecondsToAutoSave + 2);
        },
        Ending::Crash);

    Reopen();
    ASSERT_EQ(Stored().size(), 2u);
    EXPECT_EQ(Stored()[0].CustomDefenseBuffAmount, 40);
    EXPECT_EQ(Stored()[1].CustomShotsPerSecond, -1);
    // The damage was never typed. It has a value because opening the card wrote the weapon's own,
    // as with the shield above.
    EXPECT_NE(Stored()[1].CustomAttackDamageMultiplier, -1);
}

// Adds what the weapons page offers and what a character holds. It builds on the loadout fixture
// because a loadout takes the place of this page for playable characters.
class WeaponsPage : public LoadoutPage {
protected:
    // The slugs of the visible weapon tiles in the order of the page. Other children of the list
    // are left out, so it stays empty until the weapons are there.
    static std::vector<std::string> Offered() {
        std::vector<std::string> slugs;
        for (const Transform* tile : Part("Scroll View/Content").transform->Children()) {
            if (tile->sceneObject->IsActiveSelf() && tile->GetComponent<MenuWeapons_WeaponButton>()) {
                slugs.push_back(tile->sceneObject->name);
            }
        }
        return slugs;
    }
    // Names the right hand's weapon and then the left's, with a dash for an empty hand: "x_sword
    // x_shield".
    static std::string Held(int id) {
        const X_Attack& hands = *Asset(id).Attack;
        return (hands.CurrentWeapon ? hands.CurrentWeapon->slug : "-") + " " +
               (hands.CurrentWeaponLeft ? hands.CurrentWeaponLeft->slug : "-");
    }
};

TEST_F(WeaponsPage, ACharacterTakesAWeaponInEachHandWithOneUndoStepForEachChangeAfterTheFirst) {
    const int knight = PutAside("x_knight");
    Edit();
    Open(knight, "Weapons");
    app.Until([] { return !Offered().empty(); }, 30);
    const std::vector<std::string> offered = Offered();
    EXPECT_EQ(offered.front(), "x_sword");
    EXPECT_EQ(offered.back(), "x_fist");
    EXPECT_EQ(Held(knight), "x_sword x_shield");
    EXPECT_TRUE(Part("RightHand").GetComponent<SelectableButton>()->IsSelected);
    // Steps are counted from here, after the page has opened, so that only the changes made below
    // are measured.
    const int before = UndoSteps();

    TapOn("Scroll View/x_axe");
    // Checks the right hand alone: the first five letters are exactly the slug "x_axe".
    EXPECT_EQ(Held(knight).substr(0, 5), "x_axe");
    EXPECT_EQ(UndoSteps(), before + 1);
    EXPECT_EQ(Part("WeaponName/Text").GetComponent<TextLabel>()->Text(), "Battle Axe");
    Undo();
    EXPECT_TRUE(app.IsVisible("Equip Sword")) << "named after the weapon that the step puts back";
    EXPECT_EQ(Held(knight), "x_sword x_shield") << "the sword is back in the right hand";
    EXPECT_TRUE(Part("Scroll View/x_sword").GetComponent<SelectableButton>()->IsSelected);

    TapOn("LeftHand");
    EXPECT_EQ(Held(knight), "x_sword x_shield") << "switching hands equips nothing";
    EXPECT_EQ(UndoSteps(), before);
    EXPECT_TRUE(Part("Scroll View/x_shield").GetComponent<SelectableButton>()->IsSelected);
    EXPECT_EQ(Shown("WeaponsPage/WeaponDefense"), "25") << "the left hand's shield";
    Enter("WeaponsPage/WeaponDefense", "40");
    EXPECT_FLOAT_EQ(Asset(knight).Attack->CurrentWeaponLeft->Buff->CustomBuffAmount.value_or(0), 0.4f);
    Undo();
    // The undo leaves no value at all and does not store the shield's usual 25 as one of its own.
    EXPECT_FALSE(Asset(knight).Attack->CurrentWeaponLeft->Buff->CustomBuffAmount.has_value());
}

TEST_F(WeaponsPage, WithALoadoutAPlayableCharacterShowsTheNoticeWhichLeadsToTheLoadoutOrTurnsItOff) {
    // A loadout exists from the start, so the notice has to appear without a visit to the loadout
    // page.
    game.LoadOutCreatorData.weapons = {{0, "x_sword"}};
    const int hero = PutPlayer().id, knight = PutAside("x_knight");
    Edit();
    Open(knight, "Weapons");
    EXPECT_TRUE(Part("WeaponsPage").IsActiveSelf()) << "a character that is not playable keeps its weapons";
    // The hero is playable, so the loadout decides its weapons and the notice replaces the page.
    Open(hero, "Weapons");
    EXPECT_FALSE(Part("WeaponsPage").IsActiveSelf());
    app.Tap("EditLoadout");
    app.Wait(0.5);
    EXPECT_TRUE(Gui::ContextMenuGame->IsOpen());
    EXPECT_TRUE(app.IsVisible("AddLoadoutWeapon"));
    EXPECT_EQ(Cards().size(), 1u);
    app.Tap("Back");
    app.Wait(0.3);

    // The way to the loadout closed the hero's menu, so it is opened again for the notice's other
    // button.
    Open(hero, "Weapons");
    app.Tap("DisableLoadout");
    app.Wait(0.3);
    EXPECT_FALSE(LoadOutManagerCreator::IsLoadOutEnabled());
    EXPECT_TRUE(Part("WeaponsPage").IsActiveSelf()) << "the weapons page takes the notice's place";
}

// Studio's loadout page: the cards keep their stats open, one picker beside the page edits the card that is folded
// open, and every add and remove reaches the scene at once.
TEST_F(LoadoutPage, InStudioOnePickerEditsTheOpenCardAndAddsAndRemovesReachTheSceneAtOnce) {
    Screen::SetWindowSize(1280, 720);
    Edit(Edition::Studio);
    app.Tap("LoadoutTab");
    app.Until([] { return Scene::LoadOutManagerCreator()->IsLoadOutEditorBundlesLoaded; }, 30);
    app.Wait(0.3);
    const Ref<TavrikStudioLoadoutPanel> picker = TavrikStudioLoadoutPanel::Instance();
    ASSERT_TRUE(picker);
    // Waits for the tile's picture, scrolls the tile into view and only then taps it, since a
    // weapon further down the list may lie outside the visible part.
    const auto chooseInPicker = [&](const std::string& slug) {
        const std::string target = "LoadoutWeapons/" + slug;
        app.Until(target + "/Picture", 5);
        const Ref<Transform> tile = picker->WeaponSelectButtonGroup()->transform->FindDescendant(slug);
        tile->GetComponentInParent<ScrollView>()->Reveal(*tile->GetComponent<UiRect>());
        app.Step();
        app.Tap(target);
        app.Wait(0.2);
    };

    app.Tap("AddLoadoutWeapon");
    app.Until([] { return Cards().size() == 1 && Cards()[0]->CurrentWeapon(); }, 5);
    EXPECT_EQ(Stored().size(), 1u) << "at once";
    EXPECT_TRUE(CardPart(0, "Damage").IsActiveInHierarchy()) << "the stats stay open";
    EXPECT_FALSE(CardPart(0, "Picker").IsActiveSelf()) << "the card has no picker of its own";
    EXPECT_FALSE(Cards()[0]->IsExpanded());
    // The new card starts folded, and without an open card the picker has nothing to edit and
    // stays hidden.
    EXPECT_FALSE(picker->WeaponSelectButtonGroup()->sceneObject->IsActiveSelf());

    TapOn("LoadoutWeapon0/Toggle");
    ASSERT_TRUE(picker->IsShownFor(*Cards()[0]));
    chooseInPicker("x_sword");
    EXPECT_EQ(Cards()[0]->Data()->slug, "x_sword");
    ASSERT_TRUE(picker->CurrentSelection());
    // Kept so that the next choice can be checked to release this tile.
    const Ref<AssetLibraryItem> sword = picker->CurrentSelection();
    EXPECT_EQ(sword->GameElement.slug, "x_sword_pickup") << "the catalogue's entry";
    chooseInPicker("x_axe");
    EXPECT_EQ(Cards()[0]->Data()->slug, "x_axe");
    EXPECT_FALSE(sword->IsOn) << "the tile chosen before is let go";
    EXPECT_EQ(picker->CurrentSelection()->GameElement.slug, "x_axe_pickup");

    // Adding folds every card, which hides the picker, and writes the axe too.
    TapOn("AddLoadoutWeapon");
    app.Until([] { return Cards().size() == 2 && Cards()[1]->CurrentWeapon(); }, 5);
    EXPECT_FALSE(Cards()[0]->IsExpanded());
    EXPECT_FALSE(Cards()[1]->IsExpanded());
    EXPECT_FALSE(picker->WeaponSelectButtonGroup()->sceneObject->IsActiveSelf());
    ASSERT_EQ(Stored().size(), 2u);
    EXPECT_EQ(Stored()[0].slug, "x_axe");

    // Removing the open card hides the picker and reaches the scene; closing the page keeps the rest.
    TapOn("LoadoutWeapon1/Toggle");
    // The picker must belong to the second card now, or the removal below would not show that it
    // goes away with its card.
    ASSERT_TRUE(picker->IsShownFor(*Cards()[1]));
    TapOn("LoadoutWeapon1/Remove");
    EXPECT_FALSE(picker->WeaponSelectButtonGroup()->sceneObject->IsActiveSelf());
    ASSERT_EQ(Stored().size(), 1u);
    // Opens the remaining card so that the picker is visible before Escape; otherwise its absence
    // afterwards would prove nothing.
    TapOn("LoadoutWeapon0/Toggle");
    ASSERT_TRUE(picker->IsShownFor(*Cards()[0]));
    app.Key("Escape");
    app.Wait(0.3);
    EXPECT_FALSE(Gui::ContextMenuGame->IsOpen());
    EXPECT_FALSE(picker->WeaponSelectButtonGroup()->sceneObject->IsActiveSelf()) << "gone with the page";
    EXPECT_EQ(Stored().size(), 1u);
}

TEST_F(LoadoutPage, WeaponsThatDoNotLoadSaveTheDraftBeforeTheOopsLeadsToTheMenu) {
    Edit();
    Open(0, "Loadout");
    // An edit written straight to the settings, with a number that is easy to find again in the
    // draft file.
    Scene::Settings.TeamDeathMatchEliminationCount = 77;
    // Reports a missing weapon by calling the handler itself, so the test needs no load that
    // really fails.
    Scene::LoadOutManagerCreator()->OnWeaponBundlesMissing(std::vector<std::string>{"x_gone"});
    app.Until("Oops!");
    EXPECT_TRUE(app.IsVisible("Check your connection and restart Tavrik"));
    app.Wait(1);
    // Read before OK is tapped, which proves that the draft was saved while the message was up and
    // not on the way to the menu.
    EXPECT_THAT(ReadFile(DraftUtils::DraftFilePath(game.id)),
                testing::HasSubstr("\"teamDeathMatchEliminationCount\":77"))
        << "the edit that the way back to the menu would have dropped";
    app.Tap("OK");
    app.Until([] { return MainMenuUI::IsActive; }, 30);
}

}  // namespace
}  // namespace tavrik
