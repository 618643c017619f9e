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

/// The screens of one edition's menu.
class MainMenuBase : public Component {
public:
    static void Describe(Fields<MainMenuBase>& fields);

    Ref<MenuNavigationButtonGroup> menuNavigation;
    Ref<FullScreenLoading> fullScreenLoading;
    Ref<UIPanel> ageGateHandler;
    Ref<PlayScreen> playScreen;
    Ref<UIPanel> authScreen;
    Ref<ProfileScreen> profileScreen;
    Ref<UIPanel> publishScreen;
    Ref<UIPanel> gameScreen;
    Ref<PublicProfileScreen> publicProfileScreen;
    Ref<UIPanel> buildScreen;
    Ref<UIPanel> searchScreen;
    Ref<UIPanel> gdprPanel;
    Ref<PopupConfirm> popupConfirm;
    Ref<UIPanel> gameHistoryPanel;
    // TODO(studio): add the field `sidePanelDesktopExtension`, and its accessor to MainMenuUI.
};

class MainMenuMobile : public MainMenuBase {};
class MainMenuStudio : public MainMenuBase {};

/// The root of the menu's scene: it sets the screens up, opens the right one, and lets them find each other. The scene
/// is unloaded for a game, so only the static members last.
class MainMenuUI : public Component, public IInit {
public:
    enum class Screens { PlayScreen, GameScreen, BuildScreen, ProfileScreen, PublicProfileScreen };

    static void Describe(Fields<MainMenuUI>& fields);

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
    template <class T = AbstractAgeGateHandler>
    static Ref<T> AgeGateHandler() {
        return dynamic_cast<T*>(Get(&MainMenuBase::ageGateHandler).Get());
    }
    template <class T = tavrik::AuthScreen>
    static Ref<T> AuthScreen() {
        return dynamic_cast<T*>(Get(&MainMenuBase::authScreen).Get());
    }
    template <class T = tavrik::PublishScreen>
    static Ref<T> PublishScreen() {
        return dynamic_cast<T*>(Get(&MainMenuBase::publishScreen).Get());
    }
    template <class T = tavrik::GameScreen>
    static Ref<T> GameScreen() {
        return dynamic_cast<T*>(Get(&MainMenuBase::gameScreen).Get());
    }
    template <class T = BuildPanel>
    static Ref<T> BuildScreen() {
        return dynamic_cast<T*>(Get(&MainMenuBase::buildScreen).Get());
    }
    template <class T = tavrik::SearchScreen>
    static Ref<T> SearchScreen() {
        return dynamic_cast<T*>(Get(&MainMenuBase::searchScreen).Get());
    }
    template <class T = tavrik::GDPRPanel>
    static Ref<T> GDPRPanel() {
        return dynamic_cast<T*>(Get(&MainMenuBase::gdprPanel).Get());
    }
    template <class T = tavrik::GameHistoryPanel>
    static Ref<T> GameHistoryPanel() {
        return dynamic_cast<T*>(Get(&MainMenuBase::gameHistoryPanel).Get());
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
