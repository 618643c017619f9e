#pragma once

#include "ui/framework/selection/selection_button_group.h"

namespace tavrik {

class ScrollView;

/// The row of buttons that switches the tabs of the world-style menu. A press on the open one closes it.
class MenuStyles_Tabs : public SelectionButtonGroup {
public:
    static void Describe(Fields<MenuStyles_Tabs>& fields);

    static constexpr float ButtonCoolDown = 0.1f;  ///< Seconds after a press in which another is ignored.

    using SelectionButtonGroup::SelectButton;
    void SelectButton(SelectableButton* button) override;
    void OpenTab(int index);
    void CloseCurrentTab();

private:
    void OnEnable() override;

    std::vector<Ref<SceneObject>> TabPanels;  ///< In the order of the buttons.
    Ref<ScrollView> scroller;                 ///< Holds the panels.
    Ref<SceneObject> currentTab;
    double readyAt = 0;
};

}  // namespace tavrik
