#pragma once

#include "engine/math/color.h"
#include "engine/ui/events/pointer_listeners.h"
#include "ui/framework/selection/selectable_button.h"
#include "ui/framework/selection/selection_button_group.h"

namespace tavrik {

class CellView;
class TextLabel;

/// The menu's tab bar.
class MenuNavigationButtonGroup : public TabPanelGroup {
public:
    enum Tab { PlayTab, BuildTab, ProfileTab };

    static void Describe(Fields<MenuNavigationButtonGroup>& fields);

    using TabPanelGroup::SelectButton;
    /// Also closes the screens that lie over the tabs.
    void SelectButton(SelectableButton* button) override;
    void Quit();

private:
    void OnWake() override;
    Task<> ShowRoutine() override;
    Task<> HideLeftTabs();

    /// Hidden where the web build's play screen is switched off.
    Ref<SceneObject> playTab;
};

/// A tab, whose text and icons show by their colour whether it is selected.
class MenuNavigationButton : public SelectableButton, public PointerEnterListener, public PointerExitListener {
public:
    static void Describe(Fields<MenuNavigationButton>& fields);

    void SelectButton() override;
    void DeselectButton() override;
    void ButtonDisabled() { Paint(disabledColor, disabledColor); }
    void ButtonHighlighted() { Paint(highlightedColor, highlightedColor); }
    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;

protected:
    std::vector<Ref<Image>> buttonIcons;

private:
    void Paint(Color text, Color icons);

    Color defaultIconColor;
    Color defaultTextColor;
    Color selectedIconColor;
    Color selectedTextColor;
    Color disabledColor{1, 1, 1, 20 / 255.f};
    Color highlightedColor = Color::White;
    Ref<TextLabel> buttonText;
};

/// The profile's tab, which shows the user once they have a name.
class ProfileNavigationButton : public MenuNavigationButton {
public:
    static void Describe(Fields<ProfileNavigationButton>& fields);

private:
    void OnWake() override;
    void OnEnable() override { Refresh(); }
    void Refresh();

    Ref<TextLabel> userNameText;
    Ref<CellView> userCellView;
    std::string namelessKey;
};

/// The tabs within a screen, and those of the desktop's side panel.
class SubMenuNavigationButtonGroup : public TabPanelGroup {
public:
    bool PreventTransition = false;

    void Init() override;
    using TabPanelGroup::SelectButton;
    /// Also ignored while asset bundles load.
    void SelectButton(SelectableButton* button) override;

private:
    void OnEnable() override { Init(); }
};

/// Starts the desktop's side panel, without its play tab where that feature is off.
class NavigationPanelAwake : public Component {
public:
    static void Describe(Fields<NavigationPanelAwake>& fields);

    Ref<SubMenuNavigationButtonGroup> topNavigation;

private:
    void OnEnable() override;

    Ref<SceneObject> playTab;
};

}  // namespace tavrik
