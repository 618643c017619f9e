#pragma once

#include <optional>

#include "engine/io/picture.h"
#include "engine/scene/component.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class TextLabel;

enum class CustomImageValidationResult { Invalid, InvalidSize, InvalidFormat, FileTooBig, ContentViolation, Valid };

struct CustomCover {
    static constexpr int MaximumCustomPictureFileSizeMB = 50;

    CustomImageValidationResult result = CustomImageValidationResult::Invalid;
    Picture picture;  ///< Of a valid one: the middle square, at a cover's size.

    /// Judges a file of the user's, and makes a cover of it. For a worker.
    static CustomCover Load(const std::string& path);
    /// Empty for a valid one.
    static std::string GetValidationErrorTextKey(CustomImageValidationResult result);
};

/// Lets the user bring a cover of their own, and tells them why one is refused.
class GameCoverPreviewLayout : public Component {
public:
    static void Describe(Fields<GameCoverPreviewLayout>& fields);

    static bool IsPickingFromGallery() { return isPicking; }
    /// Stores what the user picks as that draft's custom screenshot, and gives its path.
    static Task<std::optional<std::string>> PickImageFromGallery(std::string draftId);
    static void CustomImageValidated(CustomImageValidationResult result);

private:
    void OnEnable() override;

    static inline bool isPicking = false;
    Ref<TextLabel> CustomImageFileHint;
};

/// Says that the user's pictures cannot be reached, and leads to help. It is opened on UiLayer::Overlay.
class PhotoGalleryPermissionRequestPopup : public AnimatedPanel {
public:
    static void Describe(Fields<PhotoGalleryPermissionRequestPopup>& fields);

private:
    void OpenHelp();
};

}  // namespace tavrik
