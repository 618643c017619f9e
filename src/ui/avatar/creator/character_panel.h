#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "ui/framework/selection/selectable_button.h"
#include "ui/framework/selection/selection_button_group.h"

namespace tavrik {

class ClipPlayer;
class Image;
class SliderColorPicker;
class TextLabel;

/// A button of the character and skin rows: an underline grows in and the images brighten while it is selected.
class CharacterCreatorSelectableButton : public SelectableButton {
public:
    static void Describe(Fields<CharacterCreatorSelectableButton>& fields);

    static constexpr float DefaultActiveAlphaValue = 1.0f;
    static constexpr float DefaultInactiveAlphaValue = 0.33f;

    std::string slug;
    Color color = Color::White;

    void SelectButton() override;
    void DeselectButton() override;
    virtual Task<> FadeIn();
    virtual Task<> FadeOut();

protected:
    /// Those that fade: the label, or the colour and the outline.
    virtual void SetFadedAlpha(float alpha) = 0;

    Ref<Image> colorImage;
    Ref<Image> underLine;
    Ref<Image> outlineImage;
    TaskHandle fading;
};

class CharacterAssetButton : public CharacterCreatorSelectableButton {
public:
    static void Describe(Fields<CharacterAssetButton>& fields);
    void Init() override;

private:
    void SetFadedAlpha(float alpha) override;

    Ref<TextLabel> text;
};

class SkinButton : public CharacterCreatorSelectableButton {
public:
    static void Describe(Fields<SkinButton>& fields);
    void Init() override;
    void DeselectButton() override;
    void SetSkin(const std::string& skinSlug, Color skinColor);
    Task<> FadeOut() override;

private:
    void SetFadedAlpha(float alpha) override;
};

/// One button to a base character.
class CharacterAssetChoosePanel : public SelectionButtonGroup {
public:
    static void Describe(Fields<CharacterAssetChoosePanel>& fields);

    std::vector<Ref<CharacterAssetButton>> characterButtons;

    void Init() override;
    using SelectionButtonGroup::SelectButton;
    void SelectButton(SelectableButton* button) override;

protected:
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;

    Ref<Transform> container;
};

/// One button to each skin of the shown character.
class SkinChoosePanel : public SelectionButtonGroup {
public:
    static void Describe(Fields<SkinChoosePanel>& fields);

    std::vector<Ref<SkinButton>> skinButtons;
    std::string currentItemToSelect;

    void Init() override;
    using SelectionButtonGroup::SelectButton;
    void SelectButton(SelectableButton* button) override;
    Task<> SelectSkinRoutine(Ref<SkinButton> button);
    void RefreshSkins();
    void SelectFirstSkin();

protected:
    void OnDestroy() override;
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;

    Ref<Transform> container;
};

/// The character tab: the character row over the skin row.
class CharacterNameText;

class CharacterCreationPanel : public UIPanel, public IInit {
public:
    static void Describe(Fields<CharacterCreationPanel>& fields);

    Ref<CharacterAssetChoosePanel> assetChoosePanel;
    Ref<SkinChoosePanel> SkinChoose;
    Ref<CharacterNameText> characterName;  ///< Shown with the tab, where the scene gives one.

    void Init() override;

protected:
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;

    Ref<ClipPlayer> anim;
};

/// The hue slider that colours the backdrop and the podium.
class BackgroundChoosePanel : public Component {
public:
    static void Describe(Fields<BackgroundChoosePanel>& fields);

    Color currentBackgroundColor = Color::White;
    float currentBackgroundColorIndex = 0;

    void OnSliderValueChanged(Color color, float index);

private:
    void OnFirstFrame() override;
    void OnDestroy() override;

    Ref<Transform> container;
    Ref<SliderColorPicker> sliderColorPicker;
};

/// The avatar's name, or "Create New" without one.
class CharacterNameText : public UIPanel, public IInit {
public:
    static void Describe(Fields<CharacterNameText>& fields);
    void Init() override;

protected:
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;

    Ref<TextLabel> text;
    Ref<ClipPlayer> anim;
};

/// An animated button panel, left inactive in the creator.
class CreateNewButton : public UIPanel, public IInit {
public:
    static void Describe(Fields<CreateNewButton>& fields);
    void Init() override;

protected:
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;

    Ref<ClipPlayer> anim;
};

/// Saves the avatar with its pictures and leaves the creator, unless a piece is still loading.
class CloseButton : public Component {
public:
    static void Describe(Fields<CloseButton>& fields);
    void SaveAndExit();
};

/// Plays a clip of the player, if there is one, and ends when it has stopped.
Task<> PlayCreatorClip(Ref<ClipPlayer> anim, std::string name);

}  // namespace tavrik
