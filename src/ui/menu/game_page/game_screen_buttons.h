#pragma once

#include <string>

#include "engine/math/color.h"
#include "ui/framework/selection/selection_button_group.h"

namespace tavrik {

class Button;
class Image;
class TextLabel;
struct GameData;

/// Folds a game's description away, and out again.
class MoreInfoButton : public Component {
public:
    static void Describe(Fields<MoreInfoButton>& fields);

    void SetState() { ShowDescription(!state); }
    void ResetView() { ShowDescription(true); }

private:
    void ShowDescription(bool shown);

    bool state = true;
    Ref<SceneObject> description;
    Ref<SceneObject> openIcon;
    Ref<SceneObject> closeIcon;
};

/// Hands a game's link to the share sheet.
class ShareLinkButton : public Component {
public:
    static void Describe(Fields<ShareLinkButton>& fields);

    std::string shareUrl;
    std::string shareSlug;

    void ShareLink();
};

/// Copies a game into the user's drafts.
class GameBranchingButton : public Component {
public:
    static void Describe(Fields<GameBranchingButton>& fields);

    void InitButton(const GameData& game);
    void BranchGame();

private:
    Task<> Copy();
    void ShowBusy(bool busy);

    Ref<Image> copyImage;
    Ref<TextLabel> copyText;
    Ref<SceneObject> loadingIndicator;
    Color disabledColor;
    std::string gameSlug;
    bool allowsCopies = false;
};

/// The game page's tabs: more games, and the comments.
class GameScreenNavigationButtonGroup : public SelectionButtonGroup {
public:
    static void Describe(Fields<GameScreenNavigationButtonGroup>& fields);

    using SelectionButtonGroup::SelectButton;
    void SelectButton(SelectableButton* button) override;
    /// Marks the first tab, and leaves the page's list alone.
    void ResetView();

private:
    void OnWake() override { ResetView(); }
};

}  // namespace tavrik
