#pragma once

#include <optional>
#include <vector>

#include "core/components/init_role.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class SelectableButton;

/// Keeps at most one of its buttons selected. They are the first children of one object, in order. A template binds a
/// button's click to `SelectionButtonGroup.SelectButton(2)`.
class SelectionButtonGroup : public UIPanel, public IInit {
public:
    static void Describe(Fields<SelectionButtonGroup>& fields);

    std::optional<int> SelectedButton;  ///< An index into Buttons.
    std::vector<Ref<SelectableButton>> Buttons;
    int IndexOnShow = 0;

    void Init() override;
    void RefreshButtons();
    /// Null, or an index beyond the buttons, is ignored.
    virtual void SelectButton(SelectableButton* button);
    void SelectButton(int index);
    void SelectFirstActiveButton();
    void DeselectAllButtons();

protected:
    /// Neither changes the panel's state.
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;

    Ref<Transform> customButtonsHolder;
};

enum class TabTransitions { Successive, Instant };

/// A group whose buttons each bring in the panel of the same index.
class TabPanelGroup : public SelectionButtonGroup {
public:
    static void Describe(Fields<TabPanelGroup>& fields);

    std::vector<Ref<UIPanel>> TabPanels;
    Event<> onTransition;

    using SelectionButtonGroup::SelectButton;
    /// Ignored while the tabs change.
    void SelectButton(SelectableButton* button) override;
    /// Leaves the buttons as they are.
    void OpenTab(int index);

protected:
    void OnDisable() override;
    Task<> CloseAndOpenTabRoutine(int index);

    Ref<UIPanel> currentTab;
    TabTransitions transitionType = TabTransitions::Successive;
    int currentIndex = 0;
};

}  // namespace tavrik
