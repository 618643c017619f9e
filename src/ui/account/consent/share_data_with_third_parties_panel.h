#pragma once

#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

struct ShareDataWithThirdPartieData : IUiData {
    Handler<> CloseAction;
};

/// Asks whether data may be shared with partners, in the places where that must be asked.
class ShareDataWithThirdPartiesPanel : public AnimatedPanel {
public:
    static void Describe(Fields<ShareDataWithThirdPartiesPanel>& fields);

private:
    void OnShow(const UiData& data) override;
    void DeclineShareData() { ToggleShareWithThirdParties(false); }
    void AcceptShareData() { ToggleShareWithThirdParties(true); }
    void ToggleShareWithThirdParties(bool shares);

    Handler<> closeAction;
    bool awaitsAnswer = false;
};

}  // namespace tavrik
