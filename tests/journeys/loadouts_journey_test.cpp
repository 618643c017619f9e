#include <memory>

#include "backend/records/game_data.h"
#include "engine/io/files.h"
#include "game/loadouts/load_out_manager_creator.h"
#include "game/play/scene.h"
#include "game/scenes/async_scene_loader.h"
#include "game/scenes/scene_settings.h"
#include "savegames/drafts/draft_utils.h"
#include "tests/journeys/own_server_journey.h"
#include "ui/game/gui.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {
namespace {

class LoadoutsJourney : public OwnServerJourney {
protected:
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
    Scene::Settings.TeamDeathMatchEliminationCount = 77;
    // Stopped with no weapon bundle cached: the page can neither list the weapons nor load them.
    StopServer();
    OpenTheGameMenuPage("Loadout");
    app.Until("Oops!", 30);
    EXPECT_TRUE(app.IsVisible("Check your connection and restart Tavrik"));
    app.Tap("OK");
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
    app.Until([] { return Scene::LoadOutManagerCreator()->IsLoadOutEditorBundlesLoaded; }, 30);
    app.Tap("AddLoadoutWeapon");
    app.Until("Damage", 5);
    EXPECT_FALSE(app.IsVisible("Oops!"));
}

}  // namespace
}  // namespace tavrik
