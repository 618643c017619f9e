/*
 * Implements the choices of the world-style menu. The MenuStyles buttons hold one value each,
 * compare it with the scene in IsCurrent and write it in Apply through StyleEdit::Change, which
 * also adds the undo step. SelectButton marks a button and may apply it, while HighlightCurrent
 * only marks, so that a menu can follow the scene without editing it. A button's Set method has to
 * run first, since both the comparison and the edit use the value it stores.
 */
#include "ui/editor/style/style_buttons.h"

#include <algorithm>

#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/helpers/x_asset_util.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "ui/editor/style/style_edit.h"
#include "ui/framework/selection/selection_button_group.h"
#include "world/style/tavrik_skybox.h"
#include "world/style/x_style.h"

namespace tavrik {
namespace {

/// Null when that sky is not loaded.
std::shared_ptr<Texture> SkyIcon(const std::string& slug) {
    const Ref<SceneObject> loaded = TavrikAssetBundles::GetLoadedSceneObjectBySlug(slug);
    const Ref<TavrikSkybox> sky = loaded ? loaded->GetComponent<TavrikSkybox>() : nullptr;
    return sky ? sky->IconTexture : nullptr;
}

/// A style names its ground textures by slug, and a creator's choice is stored by name.
bool IsSameGround(const std::string& a, const std::string& b) {
    // Both sides go through the same conversion, so a slug and a name can be compared in either
    // order. This relies on a name coming out as it went in.
    return XAssetUtil::GetTextureNameFromSlug(a) == XAssetUtil::GetTextureNameFromSlug(b);
}

}  // namespace

TAVRIK_REGISTER(MenuStyles_StylingButton);
TAVRIK_REGISTER(MenuStyles_LightColorButton);
TAVRIK_REGISTER(MenuStyles_AmbientColorButton);
TAVRIK_REGISTER(MenuStyles_SkyboxButton);
TAVRIK_REGISTER(MenuStyles_WaterButton);
TAVRIK_REGISTER(MenuStyles_TextureButton);
TAVRIK_REGISTER(StyleButton);

void MenuStylesHighlightableButton::Describe(Fields<MenuStylesHighlightableButton>& fields) {
    fields.Base<MultiHighlightableButton>();
    fields.Add("image", &MenuStylesHighlightableButton::image);
    fields.Add("title", &MenuStylesHighlightableButton::title);
    fields.Add("selectedColor", &MenuStylesHighlightableButton::selectedColor);
    fields.Add("deselectedColor", &MenuStylesHighlightableButton::deselectedColor);
}

void MenuStylesHighlightableButton::Init() {
    // Once IsInit is set, a further call ends here, so the click handler is not added a second
    // time.
    if (IsInit) {
        return;
    }
    SelectableButton::Init();
    button->SetColors({.normal = deselectedColor, .hovered = selectedColor});
    button->onClick.Add(this, &MenuStylesHighlightableButton::OnClick);
    MultiHighlightableButton::Init();
}

void MenuStylesHighlightableButton::OnClick() {
    // The group would ignore a press on the button that is only highlighted.
    GetComponentInParent<SelectionButtonGroup>()->DeselectAllButtons();
    Press();
}

void MenuStylesHighlightableButton::SelectButton() {
    MultiHighlightableButton::SelectButton();
    // For most kinds this is false when the scene already has the value, so choosing it again
    // marks the button but adds no undo step and counts no edit.
    if (ChangesScene()) {
        Apply();
    }
}

void MenuStylesHighlightableButton::HighlightCurrent(SelectionButtonGroup& group) {
    // The group's list is refreshed before the walk, so that buttons made since the last time are
    // found and those removed are not visited.
    group.RefreshButtons();
    group.DeselectAllButtons();
    for (SelectableButton* member : group.Buttons) {
        if (const auto choice = member->As<MenuStylesHighlightableButton>(); choice && choice->IsCurrent()) {
            // The qualified call skips this class's override, which could call Apply. Without it,
            // merely showing the menu could edit the scene and add an undo step.
            choice->MultiHighlightableButton::SelectButton();
            // The group's own selection is bypassed here, so its index has to be set by hand to
            // agree with the marked button.
            group.SelectedButton = choice->SiblingIndex();
            return;
        }
    }
}

void MenuStyles_StylingButton::Describe(Fields<MenuStyles_StylingButton>& fields) {
    fields.Base<MenuStylesHighlightableButton>();
    fields.Required("skyImage", &MenuStyles_StylingButton::skyImage);
    fields.Required("groundImage", &MenuStyles_StylingButton::groundImage);
}

void MenuStyles_StylingButton::SetStyling(const tavrik::Styling& preset) {
    Styling = preset;
    title->SetText(Localize(preset.Name));
    image->color = preset.MainColor;
    skyImage->sprite = SkyIcon(preset.Skybox);
    // The test for an empty list also protects front() below. Both ground pictures are switched in
    // either case, so a button that is given another preset does not keep the old state.
    const bool hasGround = !preset.IsAbyss && !preset.GroundTextures.empty();
    image->sceneObject->SetActive(hasGround);
    groundImage->sceneObject->SetActive(hasGround);
    if (hasGround) {
        groundImage->sprite = TavrikAssetBundles::GetLoadedTextureBySlug(preset.GroundTextures.front());
    }
}

bool MenuStyles_StylingButton::IsCurrent() const {
    // The scene's look always lists two ground textures, the top one and then the side one. As the
    // comparison also checks the length, a preset with ground matches only if it names two, in
    // that order.
    const tavrik::Styling scene = StyleEdit::StylingOfScene();
    // A preset without ground leaves the textures as they were.
    const bool hasSameGround = Styling.IsAbyss
                                   ? scene.IsAbyss
                                   : std::ranges::equal(Styling.GroundTextures, scene.GroundTextures, IsSameGround);
    return hasSameGround && Scene::Settings.CustomBackgroundSound == Styling.BackgroundSound &&
           scene.Water == Styling.Water && scene.Skybox == Styling.Skybox &&
           scene.WeatherEffect == Styling.WeatherEffect;
}

void MenuStyles_StylingButton::Apply() {
    StyleEdit::Change(StylesType::Styling, &Scene::SetStyling, Styling);
}

void MenuStyles_LightColorButton::SetColor(Color color) {
    LightColor = color;
    image->color = color;
}

bool MenuStyles_LightColorButton::IsCurrent() const {
    return LightColor == Scene::Settings.LightColor();
}

void MenuStyles_LightColorButton::Apply() {
    StyleEdit::Change(StylesType::LightColor, &Scene::SetLightColor, LightColor);
}

void MenuStyles_AmbientColorButton::Describe(Fields<MenuStyles_AmbientColorButton>& fields) {
    fields.Base<MenuStylesHighlightableButton>();
    fields.Add("colorImages", &MenuStyles_AmbientColorButton::colorImages);
}

void MenuStyles_AmbientColorButton::SetAmbient(const TavrikAmbient& ambient) {
    myAmbient = ambient;
    // Stops at the shorter list. With three images and two colours, the third image keeps the
    // colour it had.
    for (std::size_t index = 0; index < std::min(colorImages.size(), ambient.Colors.size()); ++index) {
        colorImages[index]->color = ambient.Colors[index];
    }
}

bool MenuStyles_AmbientColorButton::IsCurrent() const {
    // Only the colours decide which button is marked, whereas Apply hands over the whole ambient.
    return myAmbient.Colors == Scene::Settings.Ambient().Colors;
}

void MenuStyles_AmbientColorButton::Apply() {
    StyleEdit::Change(StylesType::AmbientColor, &Scene::SetAmbient, myAmbient);
}

void MenuStyles_SkyboxButton::SetSkybox(const std::string& slug) {
    skybox = slug;
    // A sky that is not loaded gives a null sprite, but the slug is stored all the same, so the
    // button can still be compared and applied.
    image->sprite = SkyIcon(slug);
}

bool MenuStyles_SkyboxButton::IsCurrent() const {
    return skybox == Scene::Settings.Skybox();
}

void MenuStyles_SkyboxButton::Apply() {
    StyleEdit::Change(StylesType::Skybox, &Scene::SetSkybox, skybox);
}

void MenuStyles_WaterButton::SetWater(const std::string& slug) {
    // Stored before the lookup, so that a water whose item is not loaded can still be chosen. Its
    // button then keeps the picture and title of its template.
    water = slug;
    if (const Ref<X_Item> item = TavrikAssetBundles::GetLoadedItemBySlug(slug)) {
        image->sprite = item->icon;
        title->SetText(Localize(item->Name));
    }
}

bool MenuStyles_WaterButton::IsCurrent() const {
    return water == Scene::Settings.Water();
}

void MenuStyles_WaterButton::Apply() {
    StyleEdit::Change(StylesType::Water, &Scene::SetWater, water);
}

void MenuStyles_TextureButton::SetTexture(const std::string& slug, bool isMain) {
    // The name is kept for comparing and applying, while the picture below is looked up by the
    // slug itself.
    textureName = XAssetUtil::GetTextureNameFromSlug(slug);
    isMainTexture = isMain;
    image->sprite = TavrikAssetBundles::GetLoadedTextureBySlug(slug);
}

std::string MenuStyles_TextureButton::TextureInUse() const {
    return isMainTexture ? Scene::Settings.TopTexture() : Scene::Settings.SideTexture();
}

bool MenuStyles_TextureButton::IsCurrent() const {
    return IsSameGround(textureName, TextureInUse());
}

void MenuStyles_TextureButton::Apply() {
    // Change calls its setter with the value alone, and SetGroundTexture also needs to know which
    // texture to replace. The lambda binds that flag by copy.
    const auto set = [isMain = isMainTexture](const std::string& name) { Scene::SetGroundTexture(name, isMain); };
    StyleEdit::Change(StylesType::Texture, set, textureName);
}

void StyleButton::Describe(Fields<StyleButton>& fields) {
    fields.Base<TavrikToggle>();
    fields.Add("style", &StyleButton::style);
    fields.Add("icon", &StyleButton::icon);
}

}  // namespace tavrik
