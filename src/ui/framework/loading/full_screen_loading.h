#pragma once

#include <string_view>

#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class TextLabel;

/// The logo and a line of text, which stand in a scene and cover it while it gets ready. Its layout is `StartupCover`.
class FullScreenLoading : public UIPanel {
public:
    static void Describe(Fields<FullScreenLoading>& fields);

    void SetLoadingText(std::string_view key);
    /// Followed by the share that is done, in per cent.
    void SetLoadingText(std::string_view key, int currentStep, int totalSteps);

private:
    Ref<TextLabel> loadingText;
};

}  // namespace tavrik
