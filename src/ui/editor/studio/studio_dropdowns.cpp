#include "ui/editor/studio/studio_dropdowns.h"

#include <algorithm>

#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/localization/main_localization_service.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/dropdown.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "savegames/save_game_controller.h"
#include "ui/editor/style/style_edit.h"
#include "ui/editor/style/style_tabs.h"
#include "world/style/x_weather_effect.h"

namespace tavrik {

TAVRIK_REGISTER(TavrikStudioDropdownWeather);
TAVRIK_REGISTER(TavrikStudioDropdownBackgroundSound);

void BaseDesktopDropdown::Describe(Fields<BaseDesktopDropdown>& fields) {
    fields.Required("dropdown", &BaseDesktopDropdown::dropdown);
}

void BaseDesktopDropdown::Init(const std::vector<std::string>& newOptions, UndoAction undo) {
    options = newOptions;
    LocalizedOptions();
    dropdown->onValueChanged.RemoveAll(this);
    dropdown->onValueChanged.Add(this, [this](int index) { Select(index, true); });
    undoAction = std::move(undo);
}

int BaseDesktopDropdown::CurrentOptionIndex() const {
    return dropdown->Value();
}

int BaseDesktopDropdown::IndexOf(const std::string& value) const {
    const auto found = std::ranges::find(options, value);
    return found == options.end() ? 0 : static_cast<int>(found - options.begin());
}

void BaseDesktopDropdown::SetDropdownText(int index) {
    dropdown->SetValueSilently(index);
}

void BaseDesktopDropdown::SetDropdownText(const std::string& value) {
    SetDropdownText(IndexOf(value));
}

std::string BaseDesktopDropdown::LocalizedOption(const std::string& option) const {
    return Localize(option.empty() ? "None" : option);
}

void BaseDesktopDropdown::LocalizedOptions() {
    std::vector<std::string> texts;
    texts.reserve(options.size());
    for (const std::string& option : options) {
        texts.push_back(LocalizedOption(option));
    }
    dropdown->SetOptionTexts(texts);
}

void TavrikStudioDropdownWeather::Describe(Fields<TavrikStudioDropdownWeather>& fields) {
    fields.Base<BaseDesktopDropdown>();
}

std::string TavrikStudioDropdownWeather::LocalizedOption(const std::string& option) const {
    if (option.empty()) {
        return Localize("none");
    }
    const Ref<SceneObject> loaded = TavrikAssetBundles::GetLoadedSceneObjectBySlug(option);
    const Ref<X_WeatherEffect> weather = loaded ? loaded->GetComponent<X_WeatherEffect>() : nullptr;
    return weather ? Localize(weather->Name) : MenuStyles_Weather::FormatWeatherName(option);
}

void TavrikStudioDropdownWeather::Select(int index, bool registerUndo) {
    const std::string weather = index >= 0 && index < static_cast<int>(options.size()) ? options[index] : "";
    if (registerUndo) {
        // One step, named for the weather; its undo shows the scene's weather again here too.
        StyleEdit::Change(StylesType::Weather, &Scene::SetWeather, weather);
    } else {
        Scene::SetWeather(weather);
    }
}

void TavrikStudioDropdownBackgroundSound::Describe(Fields<TavrikStudioDropdownBackgroundSound>& fields) {
    fields.Base<BaseDesktopDropdown>();
}

void TavrikStudioDropdownBackgroundSound::Select(int index, bool registerUndo) {
    const std::string sound = index >= 0 && index < static_cast<int>(options.size()) ? options[index] : "";
    if (registerUndo) {
        StyleEdit::Change(StylesType::BgSound, &Scene::SetBackgroundSound, sound);
    } else {
        Scene::SetBackgroundSound(sound);
        SaveGameController::RegisterEdit();
    }
}

}  // namespace tavrik
