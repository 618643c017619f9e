/*
 * Declares the screen for another user's profile, which is entered through ShowProfile and left
 * through Back, also by the escape key.
 */
#pragma once

#include "assets/model/asset_roles.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class BlockUserButtonHandler;
class GameScrollerController;
class Image;
class ListStates;
class ProfilePictureComponent;
class ScrollerDynamicLoading;
class TextLabel;

/// A user as others see them, with the games they made.
class PublicProfileScreen : public UIPanel, public IInit {
public:
    static void Describe(Fields<PublicProfileScreen>& fields);

    void Init() override;
    /// Hides `previous`.
    void ShowProfile(std::string id, UIPanel* previous);

    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { Back(); }

private:
    Task<> ShowRoutine() override;
    Task<> BackRoutine() override;
    Task<> ReloadRoutine() override;
    void Refresh();
    Task<> LoadUser();
    Task<> LoadGames(bool isNewSearch);

    Ref<Image> userCover;
    Ref<TextLabel> username;
    Ref<TextLabel> playerLevelIcon;
    Ref<TextLabel> gamesByText;
    Ref<BlockUserButtonHandler> blockUserButtonHandler;
    Ref<ProfilePictureComponent> profilePictureComponent;
    Ref<GameScrollerController> gameScrollerController;
    // Set by Init rather than by the layout, so it is empty until then.
    Ref<ScrollerDynamicLoading> scrollerDynamicLoading;
    Ref<ListStates> status;

    // Read by both loads when they build their queries, so it must be set before Refresh.
    std::string userId;
    TaskHandle userLoad;
    // Kept so that Refresh can stop the load, and so that scrolling can tell whether a page is
    // still on its way.
    TaskHandle gamesLoad;
};

}  // namespace tavrik
