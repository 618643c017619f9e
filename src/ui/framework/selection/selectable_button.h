#pragma once

#include "core/components/init_role.h"
#include "engine/scene/component.h"

namespace tavrik {

class Button;
class Image;

/// One button of a SelectionButtonGroup, which knows it by its place among its siblings.
class SelectableButton : public Component, public IInit {
public:
    enum class ReclickType { Nothing, Reselect, Deselect };

    static void Describe(Fields<SelectableButton>& fields);

    ReclickType Reclick = ReclickType::Nothing;
    bool IsSelected = false;
    Ref<SceneObject> whenSelected;  ///< Active only then.

    void Init() override;
    virtual void SelectButton();
    virtual void DeselectButton();
    /// Has the nearest group above select it.
    void Press();
    int SiblingIndex() const;
    /// The first at or below its object.
    Button& GetButton();

protected:
    void MarkSelected(bool selected);

    Ref<Button> button;
};

/// Shows the selection by the colour of a further image.
class MultiHighlightableButton : public SelectableButton {
public:
    static void Describe(Fields<MultiHighlightableButton>& fields);

    void Init() override;
    void SelectButton() override;
    void DeselectButton() override;

private:
    Ref<Image> selectableImage;
    bool isDefaultOn = false;  ///< The image keeps its own colour until the selection first changes.
};

/// Shows the selection by its icon, which is black then and otherwise white.
class SelectableButtonContextMenu : public SelectableButton {
public:
    static void Describe(Fields<SelectableButtonContextMenu>& fields);

    void Init() override;
    void SelectButton() override;
    void DeselectButton() override;

private:
    Ref<Image> buttonIcon;  ///< Unless it is bound, the button's first image that shows a sprite.
};

}  // namespace tavrik
