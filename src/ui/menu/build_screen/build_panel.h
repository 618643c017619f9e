#pragma once

#include "assets/model/asset_roles.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class DraftsMenuPanel;
class RemotePlayMenuPanel;
class TabPanelGroup;
class TemplateMenuPanel;

/// The menu's tab for the user's own work. Its layout is `BuildPage`.
class BuildPanel : public UIPanel, public IInit {
public:
    static void Describe(Fields<BuildPanel>& fields);

    static inline Ref<DraftsMenuPanel> DraftsScreen;
    static inline Ref<TemplateMenuPanel> TemplatesScreen;
    static inline Ref<RemotePlayMenuPanel> RemotePlayScreen;  ///< Not in Studio.

    void Init() override;
    void ShowTermsOfService();

private:
    Task<> ShowRoutine() override;
    void HideTabs();

    Ref<TabPanelGroup> tabs;
};

}  // namespace tavrik
