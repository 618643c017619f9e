/*
 * Drives the loadout screens from the player's side: the editor page while the server is down, the
 * choice offered by the kill cam, and the weapon card in the lobby. The tests set up game before
 * loading it, then find controls by name and wait for what they show. The first one also stops the
 * server and starts it again on the same port, so the running app can reach it at the address it
 * already has.
 */
#include <memory>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/items/x_inventory.h"
#include "assets/model/x_assets.h"
#include "assets/weapons/x_weapon.h"
#include "backend/records/game_data.h"
#include "controls/cameras/cameras.h"
#include "engine/io/files.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/layout/ui_rect.h"
#include "game/loadouts/load_out_manager_creator.h"
#include "game/play/scene.h"
#include "game/scenes/async_scene_loader.h"
#include "game/scenes/scene_settings.h"
#include "multiplayer/lobby/character_select_lobby_menu.h"
#include "savegames/drafts/draft_utils.h"
#include "tests/journeys/own_server_journey.h"
#include "ui/game/gui.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {
namespace {

class LoadoutsJourney : public OwnServerJourney {
protected:
    // The page name completes the control's name: "Loadout" taps "OpenLoadout". Context menus are
    // hidden first, and the step at the end lets the app act on the tap.
    void OpenTheGameMenuPage(const std::string& page) {
        Gui::HideContextMenus();
        app.Tap("OpenGameMenu");
        app.Tap("Open" + page);
        app.Step();
    }
};

TEST_F(LoadoutsJourney, WithTheServerStoppedTheLoadoutsOopsSavesTheDraftAndTheMenuLosesNothing) {
    PutPlayer();
    Build();
    // A marker to follow: 77 is looked for in the draft file after the failure and in the settings
    // once the draft is open again.
    Scene::Settings.TeamDeathMatchEliminationCount = 77;
    // Stopped with no weapon bundle cached: the page can neither list the weapons nor load them.
    StopServer();
    OpenTheGameMenuPage("Loadout");
    app.Until("Oops!", 30);
    EXPECT_TRUE(app.IsVisible("Check your connection and restart Tavrik"));
    app.Tap("OK");
    // The draft is read after the menu is up, as leaving the editor is what has to save it.
    app.Until([] { return MainMenuUI::IsActive; }, 30);
    EXPECT_THAT(ReadFile(DraftUtils::DraftFilePath(game.id)),
                testing::HasSubstr("\"teamDeathMatchEliminationCount\":77"));

    StartServerAgain();
    GameData draft;
    draft.id = game.id;
    AsyncSceneLoader::BuildDraft(draft, true);
    AwaitEditor();
    EXPECT_EQ(Scene::Settings.TeamDeathMatchEliminationCount, 77);
    OpenTheGameMenuPage("Loadout");
    // The button is tapped once the bundles are there, the very thing the stopped server
    // prevented.
    app.Until([] { return Scene::LoadOutManagerCreator()->IsLoadOutEditorBundlesLoaded; }, 30);
    app.Tap("AddLoadoutWeapon");
    app.Until("Damage", 5);
    EXPECT_FALSE(app.IsVisible("Oops!"));
}

TEST_F(LoadoutsJourney, KilledByABotTheKillCamsChoiceReArmsAtOnceAndClosesTheLobby) {
    game.gameMode = GameModes::TeamDeathmatch;
    // The first number of each entry comes back as loadOutId on the items a player carries, which
    // is how the list below tells them apart.
    game.LoadOutCreatorData.weapons = {{0, "x_sword"}, {1, "x_shield"}, {2, "x_sniperrifle"}};
    // Near and in sight, so that the bot finds the player at once whatever it draws; a rifle shoots from where it
    // stands, a sword charges. Frail, so that either kills in a few hits. In third person, where the kill cam turns to
    // the killer and offers the loadout; in first person the camera only waits for the fall.
    PutPlayer({}, {{"CustomMaxHitpoints", "20"}}).activeControlsIndex = 1;
    // The bot stands 10 ahead of the player, in the Evil faction. The number of the faction is
    // passed as text, like the other settings given to PutPlayer.
    PutPlayer({0, 0, 10}, {{"CustomFraction", ToText(static_cast<int>(Faction::Evil))}});
    LoadPublished(Edition::Phone);
    Choose("Select");
    StartFromLobby();
    X_FactionAsset& player = Player();
    // The kill cam's offer depends on this camera, so a wrong one stops the test here and not in a
    // long wait later.
    ASSERT_EQ(Cameras::CurrentCameraType(), CameraType::PlayerThirdPerson);
    app.Until([&] { return player.IsDead(); }, 60);

    app.Until("LoadoutEntrance/Primary", 10);
    app.Tap("LoadoutEntrance/Primary");
    app.Until("Confirm");
    app.Tap("LoadoutWeapon2");
    app.Tap("Confirm");
    app.Until([] { return !CharacterSelectLobbyMenu::Current->IsActiveAndEnabled(); }, 5);
    std::vector<int> armed;
    // Items that come from no loadout have an empty loadOutId and are passed over.
    for (const ItemData& unit : player.Inventory->ItemDataList()) {
        if (unit.loadOutId) {
            armed.push_back(*unit.loadOutId);
        }
    }
    // The chosen rifle, 2, comes first and the shield, 1, is kept, while the sword, 0, is gone.
    // Order counts in this comparison.
    EXPECT_EQ(armed, (std::vector<int>{2, 1})) << "re-armed at once, dead as it is";
    app.Until([&] { return !player.IsDead(); }, 10);
    EXPECT_EQ(player.Attack->CurrentWeapon->slug, "x_sniperrifle") << "and back with it";
}

TEST_F(LoadoutsJourney, TheLobbysWeaponStatsKeepClearOfItsScrollBar) {
    game.gameMode = GameModes::TeamDeathmatch;
    LoadOutWeaponData pistol{0, "x_bolt9mm"};
    pistol.CustomAttackDamageMultiplier = 2;
    pistol.CustomAttackForceMultiplier = 0.5f;
    pistol.CustomShootingRange = 60;
    game.LoadOutCreatorData.weapons = {pistol, {1, "x_sword"}};
    PutPlayer();
    // The window is made small before the game loads, so that the card has too little height for
    // its stats.
    Screen::SetWindowSize(800, 450);
    LoadPublished(Edition::Phone);
    app.Until("Primary", 10);
    app.Tap("Primary");
    app.Until("Confirm");
    app.Wait(0.5);
    const Transform& menu = *SceneObject::Find("LoadoutLandscape")->transform;
    const Rect scrollBar = menu.Find("Body/Scrollbar")->GetComponent<UiRect>()->ScreenRect();
    // With the scroll bar hidden, the overlap check below would prove nothing.
    ASSERT_TRUE(menu.Find("Body/Scrollbar")->sceneObject->IsActiveInHierarchy()) << "the stats run past the card";
    int bars = 0;
    for (const Transform* bar : menu.Find("Body/Viewport/Content/Bars")->Children()) {
        if (bar->sceneObject->IsActiveInHierarchy()) {
            ++bars;
            EXPECT_FALSE(bar->GetComponent<UiRect>()->ScreenRect().Overlaps(scrollBar)) << bar->sceneObject->name;
        }
    }
    // Without a visible bar the loop would pass having compared nothing.
    EXPECT_GT(bars, 0);
}

}  // namespace
}  // namespace tavrik
