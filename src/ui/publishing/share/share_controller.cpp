/*
 * Collects what publishing needs to know of the open draft and starts the loading of the publish
 * scene. A singleplayer share goes directly to TriggerShare, while a multiplayer share opens
 * Gui::SavegamePopup, which calls TriggerShare once the creator has answered. The results lie in
 * static members, so later steps read DraftToPublish and CurrentGameData without holding this
 * component. IsPublishing blocks both entries while a share is under way.
 */
#include "ui/publishing/share/share_controller.h"

#include "assets/model/x_assets.h"
#include "core/timing/tavrik_runtime.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/templates/fields.h"
#include "game/play/game_manager.h"
#include "game/scenes/async_scene_loader.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/drafts/drafts_metadata_controller.h"
#include "savegames/records/save_game.h"
#include "savegames/save_game_controller.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/gui.h"
#include "ui/publishing/share/savegame_mode_popup.h"

namespace tavrik {

TAVRIK_REGISTER(ShareController);

Task<std::vector<std::string>> DraftInfo::Screenshots() const {
    return SaveGameController::GetBuildScreenshotPaths(Id);
}

bool ShareController::IsShareMultiplayerAllowed() {
    return !IsPublishing && X_Assets::PlayableAssets.size() > 1;
}

void ShareController::ShareSingleplayerGame() {
    if (IsShareSingleplayerAllowed()) {
        TriggerShare(true);
    }
}

void ShareController::ShareMultiplayerGame() {
    if (IsShareMultiplayerAllowed()) {
        Gui::SavegamePopup->Show();
    }
}

// Sets IsPublishing itself but does not test it, so callers check it first. The draft is prepared
// before ShareGame, so that DraftToPublish is filled when the scene change begins.
void ShareController::TriggerShare(bool isSingleplayer) {
    TavrikRuntime::UnregisterAll();
    UiManager::OpenPanel<LoadingScreen>(LoadingUiData{.HideLoadingBar = true}, UiLayer::LoadingScreen);
    IsPublishing = true;
    PrepareDraft(isSingleplayer);
    AsyncSceneLoader::ShareGame();
}

// Needs a current snapshot with a savegame, since both are dereferenced unchecked. DraftInfo
// receives file paths rather than the files' contents, so those files must still be there when the
// upload reads them.
void ShareController::PrepareDraft(bool isSingleplayer) {
    const SaveGame& savegame = *SaveGameController::CurrentSnapshot->SaveGame;
    for (const SaveGameSceneAsset& asset : savegame.assetsInScene) {
        TavrikAnalytics::LogStringEvent(TavrikAnalyticsEvents::PublishGameGameElement, "gameElement", asset.slug);
    }
    // A draft without a local metadata entry gets an empty UpdateGameId and so counts as a new
    // game.
    const auto entry = DraftsMetaDataController::Instance().GetLocalDraftWithId(savegame.id);
    DraftToPublish = DraftInfo{.Id = savegame.id,
                               .Savegame = DraftUtils::DraftFilePath(savegame.id),
                               .Heightmap = DraftUtils::HeightMapPath(savegame.id),
                               .IsMultiplayer = !isSingleplayer,
                               .HasProgressionEnabled = savegame.hasPlayableAssetsProgression,
                               .UpdateGameId = entry ? entry->UpdatingGameId : "",
                               .ContainsPremiumContent = savegame.containsPremiumContent,
                               .ContainsCustomLogic = !savegame.BehaviourGraphData.empty()};
    CurrentGameData = GameManager::CurrentGame;
}

}  // namespace tavrik
