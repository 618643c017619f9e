#pragma once

#include "engine/ui/graphics/sprite.h"
#include "ui/framework/selection/selectable_button.h"
#include "ui/framework/selection/selection_button_group.h"

namespace tavrik {

class PublishScreen;
class RichTranslationText;
struct GameData;

/// The best of those pictures for a cover, at most that many: the creator's own, their captures, then the others.
std::vector<std::string> CoverCandidates(std::vector<std::string> paths, std::size_t count);

/// One candidate for the cover.
class PublishScreenshotButton : public SelectableButton {
public:
    static void Describe(Fields<PublishScreenshotButton>& fields);

    std::string FilePath;  ///< Empty while it has no picture.

    /// Without a sprite the button hides.
    void SetCover(std::string path, Sprite sprite, bool isOriginalCover = false);

private:
    Ref<Image> screenshotImage;
    Ref<SceneObject> originalCoverInfo;
};

/// The last step of publishing: the choice of a cover, and the upload.
class PublishSubmitPanel : public SelectionButtonGroup {
public:
    static constexpr const char* HeaderTextPublish = "Select one screenshot to use it as a cover picture";
    static constexpr const char* HeaderTextUpdate =
        "Select a new screenshot to use it as a cover picture of your updated game or keep the current one";
    static void Describe(Fields<PublishSubmitPanel>& fields);

    /// Takes the name of the cover of the game being updated; empty for a new game.
    void ShowWithCover(std::string coverPicture);
    using SelectionButtonGroup::SelectButton;
    void SelectButton(SelectableButton* button) override;

private:
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override { return UIPanel::HideRoutine(); }
    Task<> InitializeScreenshots();
    Task<> LoadCurrentCover();
    Task<> PickImageFromGallery();
    Task<> Submit();
    void OnPublished(const GameData& game);
    void ActivateLoading(bool loading);
    void BackToSettings();
    PublishScreenshotButton& Candidate(int index) const;

    Ref<PublishScreen> publishScreen;
    Ref<RichTranslationText> headerText;
    Ref<Button> submitButton;
    Ref<SceneObject> submitButtonText;
    Ref<SceneObject> submitButtonLoading;
    Ref<SceneObject> loadingOverlay;
    Ref<SceneObject> noCandidatesInfo;
    std::string updateGameCoverPicture;
    bool isUploading = false;
};

}  // namespace tavrik
