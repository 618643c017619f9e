#pragma once

#include "assets/model/asset_roles.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class Image;
class MoreInfoPanel;
class ProfilePictureComponent;
class RichTranslationText;
class TextLabel;
class Texture;
struct BrowserMessage;

/// The menu's third tab: who the user is, the ways to sign in, and the settings.
class ProfileScreen : public UIPanel, public IInit {
public:
    static void Describe(Fields<ProfileScreen>& fields);

    void Init() override;

    void OpenAvatarCreator();
    void OpenAuthMenu();
    void LoginWithEngineAccount() { OpenEngineAccountPage(false); }
    void SignUpAtEngineAccount() { OpenEngineAccountPage(true); }
    void OpenMoreInfoMenu();
    void ReturnToProfileScreen();
    bool HasProfilePicture() const;
    /// The dot that stands for unread moderation notices, here and in the settings.
    void ShowNotification() { SetNotification(true); }
    void HideNotification() { SetNotification(false); }
    /// Only deactivates the object.
    void ForeceHide() { sceneObject->SetActive(false); }

private:
    void OnEnable() override;
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;

    void SetUp();
    void ShowLoginOptions();
    void ShowAvatar();
    void ResetAvatarPreview();
    void OnLogout();
    void OnUserReceived();
    void ReloadPicture();
    void SetProfilePicture(std::shared_ptr<Texture> texture);
    void SetNotification(bool shown);
    void OpenEngineAccountPage(bool signUp);

    void OpenMigrationPopup();
    void StartMigration();
    Task<> Migrate(BrowserMessage message);

    Ref<Image> avatarImage;
    Ref<SceneObject> avatarBackground;  ///< Stands in while there is no avatar picture.
    Ref<TextLabel> username;
    Ref<TextLabel> playerChallengesLevelDisplay;
    Ref<SceneObject> guestName;
    Ref<TextLabel> currentXPAmount;
    Ref<RichTranslationText> avatarCreatorButtonText;
    Ref<SceneObject> signUpContainer;  ///< With every way to sign in or up.
    Ref<SceneObject> migrateToEngineAccountButton;
    Ref<SceneObject> settingsDotNotification;
    Ref<MoreInfoPanel> moreInfo;
    Ref<ProfilePictureComponent> profilePictureComponent;
    bool resetAvatarPreview = false;
};

struct MigrateToEngineAccountUiData : IUiData {
    Handler<> confirmCallback;
};

/// Asks whether an e-mail account is to become a player account.
class MigrateToEngineAccountPopup : public AnimatedPanel {
public:
    static void Describe(Fields<MigrateToEngineAccountPopup>& fields);

private:
    void OnShow(const UiData& data) override;
    Task<> HideRoutine() override;
    void Confirm();

    Handler<> confirmAction;
};

}  // namespace tavrik
