/*
 * Ties toggles to the weather, the background sound and the abyss setting of the scene. A row's
 * toggle reports to SelectButton, which applies a new value through StyleEdit and then has the
 * whole row marked again from the scene. What is on therefore follows the scene's settings and not
 * the last press. Marking is silent, so that it does not come back as another press.
 */
#include "ui/editor/style/style_toggles.h"

#include <algorithm>

#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/localization/main_localization_service.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text/text_label.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "ui/editor/style/style_edit.h"
#include "ui/editor/style/style_tabs.h"
#include "world/style/x_weather_effect.h"

namespace tavrik {

TAVRIK_REGISTER(MenuStyles_WeatherButton);
TAVRIK_REGISTER(MenuStyles_BGSoundButton);
TAVRIK_REGISTER(MenuStyles_IsAbyssToggle);

void MenuStylesToggle::Describe(Fields<MenuStylesToggle>& fields) {
    fields.Add("text", &MenuStylesToggle::text);
}

void MenuStylesToggle::OnWake() {
    GetComponent<Toggle>()->onValueChanged.Add(this, &MenuStylesToggle::SelectButton);
}

void MenuStylesToggle::SelectButton(bool isOn) {
    // A toggle that goes off reports here too, as does one whose value the scene already has.
    // Neither applies anything.
    if (isOn && value != ValueOfScene()) {
        Apply();
    }
    // This runs even when nothing was applied: a press that switches the current choice off finds
    // it switched on again.
    HighlightCurrent(*transform->Parent());
}

void MenuStylesToggle::HighlightCurrent(Transform& row) {
    const auto choices = row.GetComponentsInChildren<MenuStylesToggle>(Include::Inactive);
    const auto found =
        std::ranges::find_if(choices, [](auto& choice) { return choice->value == choice->ValueOfScene(); });
    // A value that no toggle has falls back to the first one. In an empty row this is the end
    // iterator, which is not dereferenced because the loop below makes no pass.
    const auto current = found == choices.end() ? choices.begin() : found;
    for (const Ref<MenuStylesToggle>& choice : choices) {
        choice->GetComponent<Toggle>()->SetOnSilently(choice == *current);
    }
}

void MenuStyles_WeatherButton::SetWeather(const std::string& slug) {
    value = slug;
    const Ref<SceneObject> loaded = TavrikAssetBundles::GetLoadedSceneObjectBySlug(slug);
    // The name needs a loaded object that has an X_WeatherEffect; otherwise it is formed from the
    // slug.
    const Ref<X_WeatherEffect> weather = loaded ? loaded->GetComponent<X_WeatherEffect>() : nullptr;
    text->SetText(weather ? Localize(weather->Name) : MenuStyles_Weather::FormatWeatherName(slug));
}

std::string MenuStyles_WeatherButton::ValueOfScene() const {
    return Scene::Settings.WeatherEffect();
}

void MenuStyles_WeatherButton::Apply() {
    StyleEdit::Change(StylesType::Weather, &Scene::SetWeather, value);
}

void MenuStyles_BGSoundButton::SetSound(const std::string& sound) {
    value = sound;
    text->SetText(Localize(sound));
}

std::string MenuStyles_BGSoundButton::ValueOfScene() const {
    return Scene::Settings.BackgroundSound();
}

void MenuStyles_BGSoundButton::Apply() {
    StyleEdit::Change(StylesType::BgSound, &Scene::SetBackgroundSound, value);
}

void MenuStyles_IsAbyssToggle::Describe(Fields<MenuStyles_IsAbyssToggle>& fields) {
    fields.Add("toggle", &MenuStyles_IsAbyssToggle::toggle);
}

void MenuStyles_IsAbyssToggle::OnWake() {
    if (!toggle) {
        // The namespace is spelled out because this class's own method Toggle hides the type.
        toggle = GetComponentInChildren<tavrik::Toggle>(Include::Inactive);
    }
    toggle->onValueChanged.Add(this, &MenuStyles_IsAbyssToggle::Toggle);
    // An undo changes the scene without a press here, so the switch has to be read again.
    StyleEdit::Undone.Add(this, &MenuStyles_IsAbyssToggle::ShowScene);
}

void MenuStyles_IsAbyssToggle::ShowScene() {
    // The switch has the opposite sense to the setting: an abyss of false shows as on.
    toggle->SetOnSilently(!Scene::Settings.IsAbyss());
}

void MenuStyles_IsAbyssToggle::Toggle(bool showsGround) {
    StyleEdit::Change(StylesType::IsAbyss, &Scene::SetAbyss, !showsGround);
}

}  // namespace tavrik
