#pragma once

#include <string>

#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class TextLabel;

struct ShowTextOnScreenPanelData : IUiData {
    std::string TextToShow;
};

/// Shows a creator's text over the game.
class ShowTextOnScreenPanel : public UIPanel {
public:
    static void Describe(Fields<ShowTextOnScreenPanel>& fields);

private:
    void OnShow(const UiData& data) override;

    Ref<TextLabel> textToShow;
};

}  // namespace tavrik
