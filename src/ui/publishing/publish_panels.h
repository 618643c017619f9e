#pragma once

#include "ui/publishing/game_settings_panel.h"

namespace tavrik {

class PublishScreen;
class RichTranslationText;
class TextLabel;

/// Invites the creator to sign in before they publish. A game with premium content needs an account.
class PublishLoginPanel : public UIPanel {
public:
    static constexpr const char* DefaultPublishTextKey =
        "Let's publish your game! Create an account or publish anonymously.";
    static constexpr const char* ContainsPremiumPublishTextKey = "publish.not_logged_in.premium_content.message";
    static void Describe(Fields<PublishLoginPanel>& fields);

    /// Whether the draft's creator must, or may, sign in first.
    static bool IsNeeded();

private:
    Task<> ShowRoutine() override;
    void SwitchToAuthScreen();
    void SwitchToDescriptionPanel();
    void BackToCreatorMode();

    Ref<PublishScreen> publishScreen;
    Ref<RichTranslationText> publishText;
    Ref<SceneObject> underageErrorText;
    Ref<SceneObject> publishAnonymouslyButton;
    Ref<SceneObject> signInButton;
    Ref<SceneObject> backButton;
};

/// The settings of the game that is being published.
class PublishSettingsPanel : public GameSettingsPanel {
public:
    static constexpr const char* PublishTitle = "Congratulations!";
    static constexpr const char* EditTitle = "Update your game";
    static constexpr const char* PublishSecondaryTitle = "Give your game a title and a description";
    static constexpr const char* EditSecondaryTitle = "Give a new title and description";
    static void Describe(Fields<PublishSettingsPanel>& fields);

    void ShowForGame(const std::string& editGameId) override;
    void ConsumeEscapeKey() override;

private:
    void OnSubmit() override;
    void ShowTermsOfService();

    Ref<PublishScreen> publishScreen;
    Ref<RichTranslationText> titleText;
    Ref<RichTranslationText> secondaryTitleText;
};

/// A plainer form that can stand in the settings panel's place.
class PublishDescriptionPanel : public UIPanel {
public:
    static void Describe(Fields<PublishDescriptionPanel>& fields);

private:
    Task<> ShowRoutine() override;
    void NextPanel();

    Ref<PublishScreen> publishScreen;
    Ref<InputField> titleInput;
    Ref<InputField> descriptionInput;
    Ref<TextLabel> errorText;
};

}  // namespace tavrik
