#pragma once

#include <optional>
#include <string>

#include "core/components/init_role.h"
#include "engine/platform/screen.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class Image;
class TextLabel;

struct LoadingUiData : IUiData {
    std::string LoadingTextKey;
    bool HideLoadingBar = false;
};

/// Covers the screen while a game, a draft or an avatar loads. It is opened on UiLayer::LoadingScreen, and then driven
/// through its static functions, which do nothing until it has been shown.
class LoadingScreen : public UIPanel, public IInit {
public:
    static constexpr const char* DefaultLoadingText = "Connecting";
    static constexpr const char* LoadingTextKey = "Loading";

    static void Describe(Fields<LoadingScreen>& fields);

    static inline float LoadingFill = 0;
    static inline bool IsLoadingAvatar = false;

    /// 0 to 1. The bar never moves back during one showing.
    static void SetLoadingFill(float fill);
    /// These take texts that are already localized.
    static void SetLoadingText(std::string text) { SetProgressBarText(std::move(text), {}); }
    static void SetProgressBarText(std::string text, std::string subText);
    static void SetLoadingAvatarState();
    static bool IsVisible() { return instance && !instance->IsInactive(); }
    static bool HasLoadingBar();

    void Init() override { IsInit = true; }

    /// What takes the logo's place in the Studio edition, unless that plays games in its own screen.
    static constexpr const char* StudioLogo = "ui/framework/brand/tavrik_studio_logo_white_color_horizontal_rgb";

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnShow(const UiData& data) override;
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;
    void OnOrientationChanged(ScreenOrientation orientation);

    static inline Ref<LoadingScreen> instance;

    Ref<ClipPlayer> anim;
    Ref<SceneObject> bodyContainer;
    Ref<SceneObject> loadingBar;
    Ref<Image> fillBar;
    Ref<TextLabel> progressBarText;
    Ref<TextLabel> progressBarSubText;
    Ref<SceneObject> tavrikLogo;
    std::optional<ScreenOrientation> screenOrientation;
};

}  // namespace tavrik
