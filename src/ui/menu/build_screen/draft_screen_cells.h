#pragma once

#include <string>

#include "ui/framework/cells/cell_view.h"

namespace tavrik {

class Image;
class TextLabel;
struct GameCountData;

/// The head of the user's games, with the button that starts a new one.
class DraftScreenHeaderCellView : public CellView {
public:
    static void Describe(Fields<DraftScreenHeaderCellView>& fields);

    /// Opens the editor on the empty template; leaving it leads to the build screen.
    static void BuildEmptyGame();

    void CreateNewGame();
    void OpenExportToEnginePanel();

private:
    void OnEnable() override;

    Ref<SceneObject> exportToEngineButton;  ///< Shown once the age check has been answered.
};

/// The heading of a section, which folds it.
class DraftScreenCollapseCellView : public CellView {
public:
    static void Describe(Fields<DraftScreenCollapseCellView>& fields);

    /// The record's title is a text key. The action takes the place of the last.
    void SetSection(const GameCountData& section, Handler<> collapseAction);
    void SetCollapseImageRotation(bool isCollapsed);

protected:
    Ref<TextLabel> titleText;
    Ref<TextLabel> gameCountText;

private:
    void Collapse() { onCollapse(); }

    Ref<Image> collapseImage;
    Handler<> onCollapse;
};

/// The heading of the drafts, which can also tell how many of them have been downloaded.
class DraftScreenCollapseCellViewDrafts : public DraftScreenCollapseCellView {
public:
    static constexpr const char* title = "Unpublished Drafts";
    static constexpr const char* titleLoading = "Loading Drafts";

    static void Describe(Fields<DraftScreenCollapseCellViewDrafts>& fields);

    void HandleDraftDownload(bool isOn, int gamesToLoad, int loadedGames);
};

/// Stands in for the list while the user has made nothing, and invites them to.
class YouDontHaveDraftsPanel : public Component {};

}  // namespace tavrik
