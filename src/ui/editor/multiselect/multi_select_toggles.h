#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace tavrik {

class Button;
class Image;

/// Begins an area selection, or gives it up. It looks on only while one is under way.
class MultiSelectToggle : public Component {
public:
    static void Describe(Fields<MultiSelectToggle>& fields);

private:
    void OnWake() override;
    void OnButtonClicked();
    void RefreshLook();
    void OnTutorialChanged(bool isRunning);

    Ref<Button> button;
    Ref<Image> iconOn;
    Ref<Image> iconOff;
    Ref<Image> bgImg;
    Ref<SceneObject> hint;  ///< Until the area is begun.
    Color offColor;
};

/// A button that flips one of the group's modes, and shows which it is.
class MultiSelectModeToggle : public Component {
public:
    static void Describe(Fields<MultiSelectModeToggle>& fields);

protected:
    void ShowMode(bool isGroup);

    Ref<Button> button;

private:
    Ref<SceneObject> individualIcon;
    Ref<SceneObject> groupIcon;
};

class MultiSelectPivotModeToggle : public MultiSelectModeToggle {
    void OnWake() override;
};

class MultiSelectRelativeModeToggle : public MultiSelectModeToggle {
    void OnWake() override;
};

/// Shows while a group is selected, with a button that lets it go.
class MultiSelectContextMenu : public Component {
public:
    static void Describe(Fields<MultiSelectContextMenu>& fields);

private:
    void OnWake() override;
    void Refresh();

    Ref<Button> closeButton;
};

}  // namespace tavrik
