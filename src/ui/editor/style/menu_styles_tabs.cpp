/*
 * Pairs the tab buttons with their panels by position and remembers the open panel in currentTab.
 * A press goes through SelectButton, which opens or closes; OpenTab closes the old panel before it
 * shows the new one. Enabling the menu opens the first tab and lets a press through at once.
 */
#include "ui/editor/style/menu_styles_tabs.h"

#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/scroll_view.h"
#include "ui/framework/selection/selectable_button.h"

namespace tavrik {

TAVRIK_REGISTER(MenuStyles_Tabs);

void MenuStyles_Tabs::Describe(Fields<MenuStyles_Tabs>& fields) {
    fields.Base<SelectionButtonGroup>();
    fields.Add("TabPanels", &MenuStyles_Tabs::TabPanels);
    fields.Required("scroller", &MenuStyles_Tabs::scroller);
}

void MenuStyles_Tabs::OnEnable() {
    Init();
    readyAt = 0;
    OpenTab(0);
}

void MenuStyles_Tabs::SelectButton(SelectableButton* button) {
    if (!button || Clock::Now() < readyAt) {
        return;
    }
    readyAt = Clock::Now() + ButtonCoolDown;
    button->IsSelected ? CloseCurrentTab() : OpenTab(button->SiblingIndex());
}

void MenuStyles_Tabs::OpenTab(int index) {
    CloseCurrentTab();
    if (index < std::ssize(Buttons) && index < std::ssize(TabPanels)) {
        // The qualified call reaches the group's own selection. The override above would drop it
        // within the cool-down that the press has just started.
        SelectionButtonGroup::SelectButton(Buttons[index].Get());
        currentTab = TabPanels[index];
        currentTab->SetActive(true);
        scroller->StopMovement();
        scroller->SetOffset(AxisY, 0);
    }
}

void MenuStyles_Tabs::CloseCurrentTab() {
    DeselectAllButtons();
    if (const Ref<SceneObject> open = std::exchange(currentTab, nullptr)) {
        open->SetActive(false);
    }
}

}  // namespace tavrik
