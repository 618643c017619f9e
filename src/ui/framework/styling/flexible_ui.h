#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/templates/resources.h"
#include "engine/ui/controls/control.h"

namespace tavrik {

class Button;
class Image;

enum class ButtonType { Primary, Secondary, Special, Alert, Premium, Dark };

/// How one type of button looks.
struct ButtonSkin {
    static void Describe(Fields<ButtonSkin>& fields);

    ButtonType type = ButtonType::Primary;
    Color color;
    Color textColor;
    StateColors colorTint;
};

struct ColorScheme {
    static void Describe(Fields<ColorScheme>& fields);

    std::string name;
    Color color;
};

/// The looks that code can switch between. The app's own is config/skin.
class FlexibleUIData : public ConfigAsset {
public:
    static void Describe(Fields<FlexibleUIData>& fields);

    std::vector<ButtonSkin> buttons;
    std::vector<ColorScheme> ColorSchemeArray;
    Color gradientColor1;
    Color gradientColor2;
};

/// Dresses its object from a skin when it wakes.
class FlexibleUI : public Component {
public:
    static void Describe(Fields<FlexibleUI>& fields);

    virtual void OnSkinUI() {}

protected:
    void OnWake() override { OnSkinUI(); }
    const FlexibleUIData& Skin();

private:
    std::shared_ptr<FlexibleUIData> skinData;  ///< The app's own when none is given.
};

class FlexibleUIButton : public FlexibleUI {
public:
    static void Describe(Fields<FlexibleUIButton>& fields);

    void OnSkinUI() override;
    void SetButtonType(ButtonType type);
    void SetChildGraphicComponentColor(Color color);

private:
    ButtonType buttonType = ButtonType::Primary;
    // Unless they are bound: its own image and button, and the first label below it.
    Ref<Image> image;
    Ref<Button> button;
    Ref<Graphic> childGraphicTarget;
};

class FlexibleUIColorScheme : public FlexibleUI {
public:
    enum class ColorScheme {
        Primary,
        Secondary,
        Graphite,
        Orange,
        Red,
        DarkGrey,
        MediumGrey,
        LightGrey,
        DarkGrey2,
        White,
        DarkGrey3,
        Blue,
        Outline,
        PrimaryTransparent
    };

    static void Describe(Fields<FlexibleUIColorScheme>& fields);

    /// A scheme that the skin lacks leaves the colour as it is.
    void OnSkinUI() override;
    ColorScheme Scheme() const { return colorScheme; }
    void SetColorScheme(ColorScheme scheme);

private:
    ColorScheme colorScheme = ColorScheme::Primary;
    Ref<Graphic> graphic;  ///< Its own object's when none is bound.
};

/// Gives the image on its object the skin's gradient.
class FlexibleUIGradient : public FlexibleUI {
public:
    void OnSkinUI() override;
};

}  // namespace tavrik
