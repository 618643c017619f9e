#pragma once

#include "ui/framework/selection/selectable_button.h"
#include "ui/framework/selection/selection_button_group.h"

namespace tavrik {

class ClipPlayer;

/// The creator's tab bar. A change of tab moves the camera to the tab's view and saves the avatar.
class CCTabPanelGroup : public TabPanelGroup {
public:
    static void Describe(Fields<CCTabPanelGroup>& fields);

    void Init() override;
    using TabPanelGroup::SelectButton;
    /// Ignored while the tabs change or a bundle loads.
    void SelectButton(SelectableButton* button) override;
    /// The first tab always shows.
    void ShowOrHideButtons(bool show);

protected:
    Task<> ShowRoutine() override;

    Ref<ClipPlayer> anim;
};

class CCTabButton : public SelectableButton {
public:
    static void Describe(Fields<CCTabButton>& fields);

    void Init() override;
    void SelectButton() override;
    void DeselectButton() override;

private:
    Ref<ClipPlayer> anim;
};

}  // namespace tavrik
