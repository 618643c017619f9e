#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/graphics/sprite.h"
#include "ui/framework/panels/ui_data.h"
#include "ui/publishing/game_settings_panel.h"

namespace tavrik {

class Button;
class Image;
class PublishScreenshotButton;
class TextLabel;

/// What Studio's publish panel opens with: the published game that the draft updates, or none.
struct PublishUiData : IUiData {
    std::string GameID;
};

/// A cover candidate: its file and its picture, which always go together.
struct GameCoverInfo {
    std::string FilePath;
    Sprite Sprite;
};

/// Studio's publish dialog, opened from the editor: title, description, genre, copies, a cover among the draft's
/// pictures or a new one, and the upload, which ends in the success panel.
class TavrikStudioPublishSettingsPanel : public GameSettingsPanel {
public:
    static void Describe(Fields<TavrikStudioPublishSettingsPanel>& fields);

    static constexpr int PublishedStatus = 200;
    static constexpr int RefusedCoverStatus = 400;

    void Init() override;
    /// Opens it for the draft being edited, which updates that published game unless the id is empty.
    void OpenForDraft(const std::string& updatingGameId);
    void SelectScreenshot(int position);
    /// Whether submit may be pressed: never during an upload.
    void CheckPublishConditions();
    /// Prepares the draft for the upload.
    static void TriggerShare(bool isSingleplayer);
    bool IsUploading() const { return isUploading; }

protected:
    void OnSubmit() override;
    Task<> HideRoutine() override;
    static Task<> RestoreTestPlayedDraft();
    void OnDestroy() override;

private:
    Task<> Open();
    Task<> InitializeScreenshots();
    Task<> LoadPublishedCover(std::string name);
    Task<> Submit();
    Task<> PickImageFromGallery();
    void SwitchToCapture();
    void SetCover(int position, GameCoverInfo cover, bool isCurrentCover = false);
    void ActivateLoading(bool loading);
    void Close() { Hide(); }

    Ref<SceneObject> submitButtonLoading;
    Ref<SceneObject> coverPictureLabel;
    Ref<TextLabel> customImageFileHint;
    std::vector<Ref<PublishScreenshotButton>> screenshotButtons;
    std::map<int, GameCoverInfo> gameCovers;
    std::optional<int> selectedCover;
    bool isUploading = false;
    TaskHandle opening;
};

/// What the success panel shows: the game's slug and its cover.
struct SuccessfulPublicationUiData : IUiData {
    std::string Slug;
    Sprite CoverPicture;
};

/// After publishing from Studio: the cover, the game's link to share, and the ways back to building or home.
class SuccessfulPublicationPanel : public AnimatedPanel {
public:
    static void Describe(Fields<SuccessfulPublicationPanel>& fields);

    /// The game's public page.
    std::string Link() const;

    /// Escape keeps it open, and reaches nothing behind it.
    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override {}

    void Share();
    void KeepEditing();
    Task<> BackToHomePage();

protected:
    void OnShow(const UiData& data) override;

private:
    Ref<Image> CoverPicture;
    Ref<TextLabel> linkLabel;
    std::string slug;
};

}  // namespace tavrik
