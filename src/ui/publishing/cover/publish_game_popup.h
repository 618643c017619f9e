#pragma once

#include "engine/ui/graphics/sprite.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class Button;
class GameCoverConditionCheckText;
class Image;
class TextLabel;

/// The editor's publish button, which works through the Button on its object.
class GameCoverCreatorPanelButton : public Component {
public:
    /// Keys of texts; both are empty when the draft may be published.
    struct Refusal {
        std::string title;
        std::string message;
    };

    /// Shows the reason when it is not.
    static bool IsPublishableDraft();
    static Refusal DetermineErrorMessages(bool isAdultLoggedOut, bool isMinor, bool containsPremiumAssets);

    /// Also from Studio's key for publishing.
    void OnClick();

private:
    void OnWake() override;
};

enum class GamePublishConditions { HasCoverPicture, HasPlayable };

/// One thing that a game needs to be published, marked green or red.
class GameCoverConditionCheckText : public Component {
public:
    static void Describe(Fields<GameCoverConditionCheckText>& fields);

    void CheckText();

private:
    GamePublishConditions gamePublishConditions = GamePublishConditions::HasCoverPicture;
    Color successColor;
    Color failedColor;
    Ref<TextLabel> text;
    Ref<Image> mark;
};

/// Shows the draft's cover and what it still lacks, before it leaves the editor. It is opened on UiLayer::BelowPopup.
class PublishGamePopup : public AnimatedPanel {
public:
    static void Describe(Fields<PublishGamePopup>& fields);

    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { Hide(); }

private:
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;
    void OnDisable() override;
    void UpdateCoverImage();
    Task<> LoadPublishedCover(std::string name);
    void SetUiCoverImage(const Sprite& sprite);
    void CheckPublishConditions();
    Task<> PickImageFromGallery();
    void SwitchToCapture();

    Ref<Button> publishBtn;
    Ref<Image> gameCover;
    std::vector<Ref<GameCoverConditionCheckText>> checkTexts;
    TaskHandle download;
};

}  // namespace tavrik
