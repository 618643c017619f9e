#pragma once

#include "assets/model/asset_roles.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class DraftsMenuPanel;
class RemotePlayMenuPanel;
class SubMenuNavigationButtonGroup;
class TabPanelGroup;
class TemplateMenuPanel;

/// The menu's tab for the user's own work. Its layout is `BuildPage`.
class BuildPanel : public UIPanel, public IInit {
public:
    static void Describe(Fields<BuildPanel>& fields);

    /// The tab of the user's drafts.
    static constexpr int MyGamesTab = 0;

    static inline Ref<DraftsMenuPanel> DraftsScreen;
    static inline Ref<TemplateMenuPanel> TemplatesScreen;
    static inline Ref<RemotePlayMenuPanel> RemotePlayScreen;  ///< Not in Studio.

    void Init() override;
    void ShowTermsOfService();
    /// The tabs along its top; null where it has none.
    Ref<SubMenuNavigationButtonGroup> Tabs() const;

private:
    Task<> ShowRoutine() override;
    void HideTabs();

    Ref<TabPanelGroup> tabs;
};

}  // namespace tavrik
