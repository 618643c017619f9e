#pragma once

#include <string_view>

#include "core/components/init_role.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class LoadedScene;
class TextLabel;

/// A toast for errors. Once initialised it shows the backend's network errors by itself.
class ErrorNotificationPanel : public UIPanel, public IInit {
public:
    static constexpr float ShowErrorDuration = 5;

    static void Describe(Fields<ErrorNotificationPanel>& fields);

    void Init() override;
    void ShowError(std::string_view error, float duration);
    void OnNetworkError();
    /// Outside the main menu it stops listening.
    void OnSceneChange(LoadedScene& newScene);

private:
    Task<> ShowRoutine() override;

    Ref<TextLabel> errorText;
    float notificationDuration = ShowErrorDuration;
};

}  // namespace tavrik
