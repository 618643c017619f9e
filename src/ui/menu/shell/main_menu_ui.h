#pragma once

#include "assets/model/asset_roles.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class AbstractAgeGateHandler;
class AuthScreen;
class BuildPanel;
class FullScreenLoading;
class GameHistoryPanel;
class GameScreen;
class GDPRPanel;
class MenuNavigationButtonGroup;
class PlayScreen;
class PopupConfirm;
class ProfileScreen;
class PublicProfileScreen;
class PublishScreen;
class SearchScreen;
class SidePanelDesktopExtension;

/// The screens of one edition's menu.
class MainMenuBase : public Component {
public:
    static void Describe(Fields<MainMenuBase>& fields);

    Ref<MenuNavigationButtonGroup> menuNavigation;
    Ref<FullScreenLoading> fullScreenLoading;
    Ref<AbstractAgeGateHandler> ageGateHandler;
    Ref<PlayScreen> playScreen;
    Ref<AuthScreen> authScreen;
    Ref<ProfileScreen> profileScreen;
    Ref<PublishScreen> publishScreen;
    Ref<GameScreen> gameScreen;
    Ref<PublicProfileScreen> publicProfileScreen;
    Ref<BuildPanel> buildScreen;
    Ref<SearchScreen> searchScreen;
    Ref<GDPRPanel> gdprPanel;
    Ref<PopupConfirm> popupConfirm;
    Ref<GameHistoryPanel> gameHistoryPanel;
    Ref<SidePanelDesktopExtension> sidePanelDesktopExtension;  ///< Studio's only.
};

class MainMenuMobile : public MainMenuBase {};
class MainMenuStudio : public MainMenuBase {};

/// The root of the menu's scene: it sets the screens up, opens the right one, and lets them find each other. The scene
/// is unloaded for a game, so only the static members last.
class MainMenuUI : public Component, public IInit {
public:
    enum class Screens { PlayScreen, GameScreen, BuildScreen, ProfileScreen, PublicProfileScreen };

    static void Describe(Fields<MainMenuUI>& fields);

    /// Until the main menu is first torn down. A later run of the start-up sequence skips what happens once.
    static inline bool IsAppStartup = true;

    static inline Screens OriginScreen = Screens::PlayScreen;  ///< Is opened again after a game.
    static inline Screens ActiveScreen = Screens::PlayScreen;
    /// From the end of the start-up until the scene goes.
    static inline bool IsActive = false;
    static inline bool IsInteractionLocked = false;
    static inline Event<> OnInteractionLocked;
    static inline Event<> OnInteractionUnlocked;

    // These are empty while no menu is loaded.
    static Ref<MenuNavigationButtonGroup> MenuNavigation() { return Get(&MainMenuBase::menuNavigation); }
    static Ref<FullScreenLoading> FullscreenLoading() { return Get(&MainMenuBase::fullScreenLoading); }
    static Ref<tavrik::PlayScreen> PlayScreen() { return Get(&MainMenuBase::playScreen); }
    static Ref<tavrik::ProfileScreen> ProfileScreen() { return Get(&MainMenuBase::profileScreen); }
    static Ref<tavrik::PublicProfileScreen> PublicProfileScreen() { return Get(&MainMenuBase::publicProfileScreen); }
    static Ref<tavrik::PopupConfirm> PopupConfirm() { return Get(&MainMenuBase::popupConfirm); }
    static Ref<AbstractAgeGateHandler> AgeGateHandler() { return Get(&MainMenuBase::ageGateHandler); }
    static Ref<tavrik::AuthScreen> AuthScreen() { return Get(&MainMenuBase::authScreen); }
    static Ref<tavrik::PublishScreen> PublishScreen() { return Get(&MainMenuBase::publishScreen); }
    static Ref<tavrik::GameScreen> GameScreen() { return Get(&MainMenuBase::gameScreen); }
    static Ref<BuildPanel> BuildScreen() { return Get(&MainMenuBase::buildScreen); }
    static Ref<tavrik::SearchScreen> SearchScreen() { return Get(&MainMenuBase::searchScreen); }
    static Ref<tavrik::GDPRPanel> GDPRPanel() { return Get(&MainMenuBase::gdprPanel); }
    static Ref<tavrik::GameHistoryPanel> GameHistoryPanel() { return Get(&MainMenuBase::gameHistoryPanel); }
    static Ref<tavrik::SidePanelDesktopExtension> SidePanelDesktopExtension() {
        return Get(&MainMenuBase::sidePanelDesktopExtension);
    }

    /// The age and the terms are settled, or this is no cold start.
    static bool HasPassedGates();
    static bool IsOriginScreenInitComplete();
    /// Opens the origin screen.
    static void OpenActiveScreen();
    /// Where Back leads from the active screen; empty for the game page, which remembers its own.
    static Ref<UIPanel> BackTarget();
    /// These switch all pointer input, and do not count.
    static void LockInteraction() { SetInteractionLocked(true); }
    static void UnlockInteraction() { SetInteractionLocked(false); }
    /// Opens at most one of the popups that introduce something.
    static void CheckAndShowFeatures();

    void Init() override;

private:
    template <class T>
    static Ref<T> Get(Ref<T> MainMenuBase::* screen) {
        return instance ? instance.Get()->*screen : Ref<T>();
    }
    static void SetInteractionLocked(bool locked);

    void OnWake() override;
    void OnDestroy() override;
    void InitScreens();
    Task<> StartUp(double startTime);
    Task<> CheckUserCompliance();

    static inline Ref<MainMenuBase> instance;
    Ref<MainMenuMobile> mainMenuMobile;
    Ref<MainMenuStudio> mainMenuStudio;
    TaskHandle startUp;
};

}  // namespace tavrik
