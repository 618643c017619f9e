/*
 * Fills the tabs of the world-style menu with what the loaded style offers and keeps the marked
 * choices in step with the scene. Each tab turns the style's lists into makers in ButtonMakers,
 * and the shared routine runs them, spread over several frames unless the tab builds at once. When
 * all exist, it sets IsInit, marks the current choices and calls OnBuilt. After that, enabling the
 * tab or undoing a style edit only marks again. cleanUpGroup holds the buttons made so far, so
 * that a build which starts over can remove them first.
 */
#include "ui/editor/style/style_tabs.h"

#include "assets/model/x_assets.h"
#include "core/config/edition.h"
#include "engine/io/text.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/controls/control.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "ui/editor/properties/pages/world_pages.h"
#include "ui/editor/properties/widgets/stats_item.h"
#include "ui/editor/studio/studio_dropdowns.h"
#include "ui/editor/style/style_buttons.h"
#include "ui/editor/style/style_edit.h"
#include "ui/editor/style/style_toggles.h"
#include "ui/framework/selection/selection_button_group.h"
#include "world/style/x_style.h"

namespace tavrik {
namespace {

/// Adds a maker for each value: a copy of the template in the row, which `setValue` is called on.
template <class Choice, class Value, class Setter>
void OfferEach(std::vector<std::function<Ref<SceneObject>()>>& makers, const std::vector<Value>& values,
               Ref<Choice> original, Ref<Transform> row, Setter setValue) {
    for (const Value& value : values) {
        // Captures by copy, because a maker may run frames later, when the loop variable and the
        // list it came from are gone.
        makers.emplace_back([=] {
            const Ref<Choice> choice = Instantiate(original, row);
            // std::invoke accepts both forms in use below: a member function of the button, and a
            // lambda that takes the button first.
            std::invoke(setValue, *choice, value);
            return Ref(choice->sceneObject);
        });
    }
}

}  // namespace

TAVRIK_REGISTER(MenuStyles_Styling);
TAVRIK_REGISTER(MenuStyles_Lighting);
TAVRIK_REGISTER(MenuStyles_Weather);
TAVRIK_REGISTER(MenuStyles_Water);
TAVRIK_REGISTER(MenuStyles_Ground);

void MenuStylesTab::OnWake() {
    // Subscribed on waking rather than on enabling, so OnUndone has to check for itself whether
    // the tab is shown and built.
    StyleEdit::Undone.Add(this, &MenuStylesTab::OnUndone);
}

void MenuStylesTab::OnEnable() {
    IsInit ? HighlightCurrentSetupButton() : Init();
}

void MenuStylesTab::Init() {
    // Without a loaded style nothing happens and IsInit stays false, so the next enabling tries
    // again.
    if (!IsInit && X_Assets::StyleAsset) {
        // A build may still be under way. Two at once would fill the same rows and share
        // cleanUpGroup.
        instantiateButtonsRoutine.Stop();
        instantiateButtonsRoutine = StartRoutine(InstantiateButtonsRoutine());
    }
}

Task<> MenuStylesTab::InstantiateButtonsRoutine() {
    // Removes what a stopped build left behind, which would otherwise appear twice.
    CleanUpUi();
    int madeInFrame = 0;
    // All makers are created before the first button, so the style is not read again while the
    // routine waits between frames. The list lives until the loop ends, across those waits.
    for (const ButtonMaker& make : ButtonMakers(*X_Assets::StyleAsset)) {
        // Buttons stay disabled until the whole tab exists, so that a press cannot change the
        // scene during the build. Each template therefore needs a Control beside its button.
        cleanUpGroup.emplace_back(make())->GetComponent<Control>()->SetInteractable(false);
        if (!BuildsAtOnce() && ++madeInFrame > MaxTextureLoadPerFrame) {
            co_await NextFrame();
            madeInFrame = 0;
        }
    }
    for (SceneObject* made : cleanUpGroup) {
        made->GetComponent<Control>()->SetInteractable(true);
    }
    // Set only after the last button, so an interrupted build still counts as not built and Init
    // starts it afresh.
    IsInit = true;
    HighlightCurrentSetupButton();
    OnBuilt();
}

void MenuStylesTab::CleanUpUi() {
    // The list is emptied before the objects go, so cleanUpGroup never refers to a destroyed
    // button.
    for (const Ref<SceneObject>& made : std::exchange(cleanUpGroup, {})) {
        DestroyNow(made);
    }
}

void MenuStylesTab::HighlightCurrentSetupButton() {
    for (SelectionButtonGroup* group : GetComponentsInChildren<SelectionButtonGroup>()) {
        MenuStylesHighlightableButton::HighlightCurrent(*group);
    }
}

void MenuStylesTab::OnUndone() {
    // Nothing is lost by returning: a hidden tab marks its choices when it is enabled, and an
    // unfinished one does so at the end of its build.
    if (!IsInit || !IsActiveAndEnabled()) {
        return;
    }
    HighlightCurrentSetupButton();
    // A preset also sets what the sliders show.
    for (StatsItem* widget : GetComponentsInChildren<StatsItem>()) {
        widget->Refresh();
    }
}

void MenuStyles_Styling::Describe(Fields<MenuStyles_Styling>& fields) {
    fields.Required("stylingsPanel", &MenuStyles_Styling::stylingsPanel);
    fields.Required("stylingButtonTemplate", &MenuStyles_Styling::stylingButtonTemplate);
}

std::vector<MenuStylesTab::ButtonMaker> MenuStyles_Styling::ButtonMakers(const X_Style& style) {
    std::vector<ButtonMaker> makers;
    OfferEach(makers, style.PossibleStylings, stylingButtonTemplate, stylingsPanel->transform,
              &MenuStyles_StylingButton::SetStyling);
    return makers;
}

void MenuStyles_Styling::OnBuilt() {
    // Done after the build, as the buttons do not exist earlier. A tab that is not inside a
    // MenuStyles skips it.
    if (const Ref<MenuStyles> menu = GetComponentInParent<MenuStyles>()) {
        menu->StyleButtons = stylingsPanel->GetComponentsInChildren<MenuStyles_StylingButton>();
    }
}

void MenuStyles_Lighting::Describe(Fields<MenuStyles_Lighting>& fields) {
    fields.Required("lightColorButtonsPanel", &MenuStyles_Lighting::lightColorButtonsPanel);
    fields.Required("ambientButtonsPanel", &MenuStyles_Lighting::ambientButtonsPanel);
    fields.Required("lightColorButtonTemplate", &MenuStyles_Lighting::lightColorButtonTemplate);
    fields.Required("ambientButtonTemplate", &MenuStyles_Lighting::ambientButtonTemplate);
}

std::vector<MenuStylesTab::ButtonMaker> MenuStyles_Lighting::ButtonMakers(const X_Style& style) {
    std::vector<ButtonMaker> makers;
    OfferEach(makers, style.PossibleLightColors, lightColorButtonTemplate, lightColorButtonsPanel->transform,
              &MenuStyles_LightColorButton::SetColor);
    OfferEach(makers, style.PossibleAmbients, ambientButtonTemplate, ambientButtonsPanel->transform,
              &MenuStyles_AmbientColorButton::SetAmbient);
    return makers;
}

void MenuStyles_Weather::Describe(Fields<MenuStyles_Weather>& fields) {
    fields.Required("skyboxButtonsPanel", &MenuStyles_Weather::skyboxButtonsPanel);
    fields.Required("weatherButtonsPanel", &MenuStyles_Weather::weatherButtonsPanel);
    fields.Required("bgSoundButtonsPanel", &MenuStyles_Weather::bgSoundButtonsPanel);
    fields.Required("skyboxButtonTemplate", &MenuStyles_Weather::skyboxButtonTemplate);
    fields.Required("weatherButtonTemplate", &MenuStyles_Weather::weatherButtonTemplate);
    fields.Required("bgSoundButtonTemplate", &MenuStyles_Weather::bgSoundButtonTemplate);
    fields.Add("weatherDropdown", &MenuStyles_Weather::weatherDropdown);
    fields.Add("bgSoundDropdown", &MenuStyles_Weather::bgSoundDropdown);
}

std::string MenuStyles_Weather::FormatWeatherName(const std::string& slug) {
    // For example, "x_weather_rain" becomes "rain" and then "Rain". The rest is cut by the size of
    // the initial rather than by 1, so that an initial of several bytes is not split.
    const std::string name = Replace(slug, "x_weather_", "");
    const std::string initial = FirstCharacters(name, 1);
    return ToUpper(initial) + name.substr(initial.size());
}

std::vector<MenuStylesTab::ButtonMaker> MenuStyles_Weather::ButtonMakers(const X_Style& style) {
    std::vector<ButtonMaker> makers;
    OfferEach(makers, style.PossibleSkyboxes, skyboxButtonTemplate, skyboxButtonsPanel->transform,
              &MenuStyles_SkyboxButton::SetSkybox);
    // Dropdowns replace the buttons only in Studio and only when both are assigned; with one of
    // them missing, both rows use buttons.
    const bool usesDropdowns = TavrikProduct::IsStudio() && weatherDropdown && bgSoundDropdown;
    weatherButtonsPanel->sceneObject->SetActive(!usesDropdowns);
    bgSoundButtonsPanel->sceneObject->SetActive(!usesDropdowns);
    // Both dropdowns may be assigned outside Studio as well, where this hides them.
    if (weatherDropdown && bgSoundDropdown) {
        weatherDropdown->sceneObject->SetActive(usesDropdowns);
        bgSoundDropdown->sceneObject->SetActive(usesDropdowns);
    }
    if (usesDropdowns) {
        // None first. An undo selects the value again without a step of its own, and shows it.
        const auto withNone = [](const std::vector<std::string>& list) {
            std::vector<std::string> options{""};
            options.insert(options.end(), list.begin(), list.end());
            return options;
        };
        const auto undoTo = [](BaseDesktopDropdown* dropdown) {
            // Captures a plain pointer, so the dropdown has to exist for as long as this callback
            // can be called.
            return [dropdown](const std::string& value) {
                dropdown->Select(value, false);
                dropdown->SetDropdownText(value);
            };
        };
        weatherDropdown->Init(withNone(style.PossibleWeatherEffects), undoTo(weatherDropdown.Get()));
        bgSoundDropdown->Init(withNone(style.PossibleBackgroundSounds), undoTo(bgSoundDropdown.Get()));
        // Only the sky makers are returned, so the weather and sound rows stay without buttons.
        return makers;
    }
    OfferEach(makers, style.PossibleWeatherEffects, weatherButtonTemplate, weatherButtonsPanel,
              &MenuStyles_WeatherButton::SetWeather);
    OfferEach(makers, style.PossibleBackgroundSounds, bgSoundButtonTemplate, bgSoundButtonsPanel,
              &MenuStyles_BGSoundButton::SetSound);
    return makers;
}

void MenuStyles_Weather::HighlightCurrentSetupButton() {
    MenuStylesTab::HighlightCurrentSetupButton();
    // A saved value that the style no longer offers shows as none, and is kept.
    if (weatherDropdown && weatherDropdown->sceneObject->IsActiveSelf()) {
        weatherDropdown->SetDropdownText(Scene::Settings.WeatherEffect());
        bgSoundDropdown->SetDropdownText(Scene::Settings.BackgroundSound());
        return;
    }
    // Weather and sound buttons are toggles with a marking method of their own, which the shared
    // pass over the selection groups does not call.
    MenuStylesToggle::HighlightCurrent(*weatherButtonsPanel);
    MenuStylesToggle::HighlightCurrent(*bgSoundButtonsPanel);
}

void MenuStyles_Water::Describe(Fields<MenuStyles_Water>& fields) {
    fields.Required("waterButtonsPanel", &MenuStyles_Water::waterButtonsPanel);
    fields.Required("waterButtonTemplate", &MenuStyles_Water::waterButtonTemplate);
}

std::vector<MenuStylesTab::ButtonMaker> MenuStyles_Water::ButtonMakers(const X_Style& style) {
    std::vector<ButtonMaker> makers;
    OfferEach(makers, style.PossibleWaterSlugs, waterButtonTemplate, waterButtonsPanel->transform,
              &MenuStyles_WaterButton::SetWater);
    return makers;
}

void MenuStyles_Ground::Describe(Fields<MenuStyles_Ground>& fields) {
    fields.Required("texture1ButtonsPanel", &MenuStyles_Ground::texture1ButtonsPanel);
    fields.Required("texture2ButtonsPanel", &MenuStyles_Ground::texture2ButtonsPanel);
    fields.Required("textureButtonPrefab", &MenuStyles_Ground::textureButtonPrefab);
}

std::vector<MenuStylesTab::ButtonMaker> MenuStyles_Ground::ButtonMakers(const X_Style& style) {
    const std::vector<std::string>& slugs = style.PossibleGroundTextures;
    std::vector<ButtonMaker> makers;
    OfferEach(makers, slugs, textureButtonPrefab, texture1ButtonsPanel->transform,
              [](MenuStyles_TextureButton& button, const std::string& slug) { button.SetTexture(slug, true); });
    // The second row offers the same textures in reverse: a, b, c appear as c, b, a. The reversed
    // list is a temporary, which the makers outlive because they copy their values.
    OfferEach(makers, std::vector(slugs.rbegin(), slugs.rend()), textureButtonPrefab, texture2ButtonsPanel->transform,
              [](MenuStyles_TextureButton& button, const std::string& slug) { button.SetTexture(slug, false); });
    return makers;
}

}  // namespace tavrik
