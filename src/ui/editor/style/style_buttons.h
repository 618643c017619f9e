#pragma once

#include <string>

#include "ui/framework/selection/selectable_button.h"
#include "ui/framework/selection/toggle_item.h"
#include "world/style/styling.h"

namespace tavrik {

class SelectionButtonGroup;
class TextLabel;
class X_Style;

/// A picture or a colour of the world-style menu. Selecting it makes its value the game's own.
class MenuStylesHighlightableButton : public MultiHighlightableButton {
public:
    static void Describe(Fields<MenuStylesHighlightableButton>& fields);

    void Init() override;
    void SelectButton() override;
    /// Marks the group's first button whose value the scene has, or none. The scene stays as it is.
    static void HighlightCurrent(SelectionButtonGroup& group);

protected:
    virtual bool IsCurrent() const = 0;
    virtual bool ChangesScene() const { return !IsCurrent(); }
    virtual void Apply() = 0;

    Ref<Image> image;
    Ref<TextLabel> title;  ///< Not every kind has one.

private:
    void OnClick();

    Color selectedColor = Color::White;
    Color deselectedColor = Color::Clear;
};

/// A preset. It shows the preset's ground under its sky.
class MenuStyles_StylingButton : public MenuStylesHighlightableButton {
public:
    static void Describe(Fields<MenuStyles_StylingButton>& fields);

    tavrik::Styling Styling;

    void SetStyling(const tavrik::Styling& preset);

private:
    /// Light, ambient, gravity and abyss may differ; so a press applies the preset even when it is current.
    bool IsCurrent() const override;
    bool ChangesScene() const override { return true; }
    void Apply() override;

    Ref<Image> skyImage;
    Ref<Image> groundImage;
};

class MenuStyles_LightColorButton : public MenuStylesHighlightableButton {
public:
    Color LightColor;

    void SetColor(Color color);

private:
    bool IsCurrent() const override;
    void Apply() override;
};

class MenuStyles_AmbientColorButton : public MenuStylesHighlightableButton {
public:
    static void Describe(Fields<MenuStyles_AmbientColorButton>& fields);

    void SetAmbient(const TavrikAmbient& ambient);

private:
    bool IsCurrent() const override;
    void Apply() override;

    std::vector<Ref<Image>> colorImages;  ///< Sky, horizon and ground.
    TavrikAmbient myAmbient;
};

class MenuStyles_SkyboxButton : public MenuStylesHighlightableButton {
public:
    void SetSkybox(const std::string& slug);

private:
    bool IsCurrent() const override;
    void Apply() override;

    std::string skybox;
};

class MenuStyles_WaterButton : public MenuStylesHighlightableButton {
public:
    void SetWater(const std::string& slug);

private:
    bool IsCurrent() const override;
    void Apply() override;

    std::string water;
};

class MenuStyles_TextureButton : public MenuStylesHighlightableButton {
public:
    /// The main texture lies on level ground, and the other on slopes.
    void SetTexture(const std::string& slug, bool isMain);

private:
    bool IsCurrent() const override;
    void Apply() override;
    std::string TextureInUse() const;

    std::string textureName;
    bool isMainTexture = true;
};

/// A toggle that stands for a whole style.
class StyleButton : public TavrikToggle {
public:
    static void Describe(Fields<StyleButton>& fields);

    Ref<X_Style> style;
    Ref<Image> icon;
};

}  // namespace tavrik
