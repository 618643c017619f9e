#pragma once

#include <string>
#include <vector>

#include "assets/model/asset_roles.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class DeletePopUpPanel;
class DraftScreenScrollerController;
class GameEditPanel;
class ScrollerDynamicLoading;
class SubMenuNavigationButtonGroup;
class YouDontHaveDraftsPanel;
struct GameData;

/// Lists the user's published games and unpublished drafts.
class DraftsMenuPanel : public UIPanel, public IInit {
public:
    /// The savegame of the empty template.
    static constexpr const char* CreateNewTemplate = "savegame-d1a9ae6862f73aa151ad76fd7e759b03";

    static void Describe(Fields<DraftsMenuPanel>& fields);

    bool IsEmpty = true;  ///< The user has neither published games nor drafts.
    Ref<tavrik::GameEditPanel> GameEditPanel;
    /// False when a rebuild is asked for, and true when one has ended.
    Event<bool> OnFetchDraftStatusChanged;

    void Init() override;
    /// Builds the list anew, unless that is being done.
    void ForceReload();
    /// Only the drafts section.
    void ReloadDrafts();
    void ReloadScroller();
    /// After something was deleted: the list, or the invitation to a first game when nothing is left.
    void ShowWhatIsLeft();

    void ShowDeletePopup(const std::string& draftId);
    void RenameGameInDataList(const std::string& gameId, const std::string& newTitle);
    void RemoveGameFromDataList(const std::string& gameId);
    /// Copies a linked game into the drafts.
    Task<> ProcessCopyGameDeepLink(std::string gameSlug);
    /// Copies the game of the last link, when that is a copy not yet made. Showing the panel does this too.
    void TryCopyFromDeepLink();
    /// Waits for the list first, and shows the new draft in it after.
    Task<> CopyOnceLoaded(std::string gameSlug);

private:
    Task<> ShowRoutine() override;
    Task<> ReloadRoutine() override;

    Task<> InternalReloadRoutine();
    Task<> GetDataRoutine();
    Task<> GetPublishedGamesDataAsync(bool isNewSearch);
    void LoadMore();
    Task<> DownloadDrafts();
    /// Also locks the tabs.
    void SetLoading(bool loading);
    /// Brings IsEmpty up to date.
    bool HasAnythingToList();
    /// The backend may not list it yet.
    static void PutJustPublishedGameFirst(std::vector<GameData>& page);

    Ref<DeletePopUpPanel> deletePanel;
    Ref<YouDontHaveDraftsPanel> youDontHaveDraftsPanel;
    Ref<DraftScreenScrollerController> scrollerController;
    Ref<ScrollerDynamicLoading> scrollerDynamicLoading;
    Ref<SceneObject> loadingOverlay;
    Ref<SubMenuNavigationButtonGroup> tabsNavigationButtons;
    int publishedGamesLimit = 24;
    int publishedGamesOffset = 0;
    bool hasMorePublishedGames = false;
    bool isLoading = false;
    TaskHandle pageRoutine;
};

}  // namespace tavrik
