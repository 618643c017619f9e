/*
 * Colours buttons, graphics and gradients from one shared set of looks. Waking a component calls
 * its OnSkinUI, which fetches the skin through Skin, finds the entry for its type or scheme and
 * writes the colours to the controls. The setters change the type or scheme and run the same step
 * again, so a look can change at run time.
 */
#include "ui/framework/styling/flexible_ui.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(FlexibleUIData);
TAVRIK_REGISTER(FlexibleUIButton);
TAVRIK_REGISTER(FlexibleUIColorScheme);
TAVRIK_REGISTER(FlexibleUIGradient);

void ButtonSkin::Describe(Fields<ButtonSkin>& fields) {
    fields.Add("type", &ButtonSkin::type);
    fields.Add("color", &ButtonSkin::color);
    fields.Add("textColor", &ButtonSkin::textColor);
    fields.Add("colorTint", &ButtonSkin::colorTint);
}

void ColorScheme::Describe(Fields<ColorScheme>& fields) {
    fields.Add("name", &ColorScheme::name);
    fields.Add("color", &ColorScheme::color);
}

void FlexibleUIData::Describe(Fields<FlexibleUIData>& fields) {
    fields.Add("buttons", &FlexibleUIData::buttons);
    fields.Add("ColorSchemeArray", &FlexibleUIData::ColorSchemeArray);
    fields.Add("gradientColor1", &FlexibleUIData::gradientColor1);
    fields.Add("gradientColor2", &FlexibleUIData::gradientColor2);
}

void FlexibleUI::Describe(Fields<FlexibleUI>& fields) {
    fields.Add("skinData", &FlexibleUI::skinData);
}

// The app's skin is loaded on first use and then kept by this component. A skin bound in the
// template is used instead and nothing is loaded.
const FlexibleUIData& FlexibleUI::Skin() {
    if (!skinData) {
        skinData = ResourceSet::App().Load<FlexibleUIData>("config/skin");
    }
    return *skinData;
}

void FlexibleUIButton::Describe(Fields<FlexibleUIButton>& fields) {
    fields.Base<FlexibleUI>();
    fields.Add("buttonType", &FlexibleUIButton::buttonType);
    fields.Add("image", &FlexibleUIButton::image);
    fields.Add("button", &FlexibleUIButton::button);
    fields.Add("childGraphicTarget", &FlexibleUIButton::childGraphicTarget);
}

void FlexibleUIButton::OnSkinUI() {
    const auto skin = std::ranges::find(Skin().buttons, buttonType, &ButtonSkin::type);
    // Checked before anything is written, so a missing type leaves the button's look unchanged. If
    // a type is listed twice, the first entry counts.
    if (skin == Skin().buttons.end()) {
        throw std::out_of_range("The skin has no button of the type " + EnumName(buttonType));
    }
    // Bound references win. Otherwise the object itself must carry the image and the button, since
    // both are dereferenced below; only the label may be absent.
    if (!image) {
        image = GetComponent<Image>();
    }
    if (!button) {
        button = GetComponent<Button>();
    }
    if (!childGraphicTarget) {
        childGraphicTarget = GetComponentInChildren<TextLabel>(Include::Inactive);
    }
    image->color = skin->color;
    // Makes the button's state colours act on the same image that was just given the skin's
    // colour.
    button->targetGraphic = image;
    button->SetColors(skin->colorTint);
    SetChildGraphicComponentColor(skin->textColor);
}

void FlexibleUIButton::SetButtonType(ButtonType type) {
    // Has to be stored first, because OnSkinUI looks the skin up by this field.
    buttonType = type;
    OnSkinUI();
}

void FlexibleUIButton::SetChildGraphicComponentColor(Color color) {
    if (childGraphicTarget) {
        childGraphicTarget->color = color;
    }
}

void FlexibleUIColorScheme::Describe(Fields<FlexibleUIColorScheme>& fields) {
    fields.Base<FlexibleUI>();
    fields.Add("colorScheme", &FlexibleUIColorScheme::colorScheme);
    fields.Add("graphic", &FlexibleUIColorScheme::graphic);
}

void FlexibleUIColorScheme::OnSkinUI() {
    if (!graphic) {
        graphic = GetComponent<Graphic>();
    }
    // The skin names its schemes by text, so an entry must match the enumerator's name exactly:
    // DarkGrey2 does not pick up an entry called DarkGrey. The loop runs to the end, so of several
    // matching entries the last one wins.
    const std::string name = EnumName(colorScheme);
    for (const auto& entry : Skin().ColorSchemeArray) {
        if (entry.name == name) {
            graphic->color = entry.color;
        }
    }
}

void FlexibleUIColorScheme::SetColorScheme(ColorScheme scheme) {
    colorScheme = scheme;
    OnSkinUI();
}

void FlexibleUIGradient::OnSkinUI() {
    // The image is required on the same object; unlike in the other classes, it cannot be bound.
    Image& image = *GetComponent<Image>();
    image.color = Skin().gradientColor1;
    image.gradient = Skin().gradientColor2;
}

}  // namespace tavrik
