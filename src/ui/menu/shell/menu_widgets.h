#pragma once

#include "engine/ui/graphics/sprite.h"
#include "engine/ui/layout/ui_rect.h"
#include "ui/framework/loading/full_screen_loading.h"

namespace tavrik {

class Image;
class RichTranslationText;

/// The desktop's cover, which has a logo of its own while that edition only builds games.
class FullScreenLoadingStudio : public FullScreenLoading {
public:
    static void Describe(Fields<FullScreenLoadingStudio>& fields);

private:
    void OnWake() override;

    Ref<Image> tavrikLogo;
    Sprite studioLogo;
};

struct LoadingOverlayUiData : IUiData {
    std::string LoadingTextKey;
};

/// Dims and blocks the screen while a request runs.
class ModalLoadingOverlay : public UIPanel {
public:
    static void Describe(Fields<ModalLoadingOverlay>& fields);

private:
    void OnShow(const UiData& data) override;

    Ref<RichTranslationText> loadingText;
};

/// Opens the community's chat.
class DiscordButton : public Component {
public:
    static void Describe(Fields<DiscordButton>& fields);

    void OpenDiscord();
};

/// Has the button on its object open the desktop edition's page.
class DownloadDesktopAppButton : public Component {
public:
    static void Describe(Fields<DownloadDesktopAppButton>& fields);

private:
    void OnFirstFrame() override;
};

/// Opens the asset packs, and counts the new ones on a badge. It hides as it wakes.
class CollectionShopButton : public Component {
public:
    static void Describe(Fields<CollectionShopButton>& fields);

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OpenAssetPacks();
    void RefreshBadge();

    Ref<SceneObject> newAssetPackInfo;
    Ref<TextLabel> newAssetPackCountText;
};

/// Writes the app's version into a label.
class AppBuildVersionInfo : public Component {
public:
    static void Describe(Fields<AppBuildVersionInfo>& fields);

private:
    void OnWake() override;

    Ref<TextLabel> appInfo;
};

/// During its first second, has the canvas scaler on its object match the width of a phone and the height of a tablet.
class ScreenOptimization : public Component {
public:
    static void Describe(Fields<ScreenOptimization>& fields);

    float SmartphoneReferenceValue = 0.5625f;
    float TabletReferenceValue = 0.76675f;

    /// 0 matches the width, 1 the height.
    float MatchFor(float aspectRatio) const;

private:
    void OnWake() override { StartRoutine(Adapt()); }
    Task<> Adapt();
};

/// Keeps the input field on its object in lower case and free of white space.
class RichEmailInputRestrict : public Component {
private:
    void OnWake() override;
};

// These two only mark objects.
class HeroGallery : public Component {};
class HeroGalleryItemButton : public Component {};

/// Gives its rectangle one height on an upright screen, and another on one turned sideways.
class SidewaysHeight : public UiComponent {
public:
    static void Describe(Fields<SidewaysHeight>& fields);

private:
    void OnWake() override;
    void Apply();

    float upright = 0;
    float sideways = 0;
};

}  // namespace tavrik
