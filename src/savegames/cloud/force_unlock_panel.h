#pragma once

#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

/// Asks whether to open a draft that another device seems to be editing.
class ForceUnlockPanel : public AnimatedPanel {
public:
    struct Data : IUiData {
        TaskSource<bool> forceUnlockTask;  ///< False however else the panel goes.
    };

    static void Describe(Fields<ForceUnlockPanel>& fields);

    void ForceUnlock();
    void Close() { Hide(); }
    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { Close(); }

private:
    Task<> HideRoutine() override;
};

}  // namespace tavrik
