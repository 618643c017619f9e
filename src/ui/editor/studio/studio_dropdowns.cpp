/*
 * Fills dropdowns with weathers, background sounds and sound area clips, and carries each choice
 * to the scene or the selected area. Init must come first, since it sets the options and connects
 * the widget. A user's choice then arrives through onValueChanged at Select with undo on, while
 * code calls Select with undo off and sets the shown text separately. The sound area dropdown also
 * plays a preview and remembers the index its next undo goes back to; its menu fills it on waking
 * and brings it up to date at each enable.
 */
#include "ui/editor/studio/studio_dropdowns.h"

#include <algorithm>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/localization/main_localization_service.h"
#include "editor/selection/select_and_drag.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/dropdown.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "savegames/save_game_controller.h"
#include "ui/editor/properties/property_undo.h"
#include "ui/editor/style/style_edit.h"
#include "ui/editor/style/style_tabs.h"
#include "world/sound/audio_bubble_manager.h"
#include "world/sound/x_audio_bubble.h"
#include "world/style/x_style.h"
#include "world/style/x_weather_effect.h"

namespace tavrik {

TAVRIK_REGISTER(TavrikStudioDropdownWeather);
TAVRIK_REGISTER(TavrikStudioDropdownBackgroundSound);
TAVRIK_REGISTER(TavrikStudioDropdownSoundBubble);
TAVRIK_REGISTER(TavrikStudioMenuSoundBubble);

void BaseDesktopDropdown::Describe(Fields<BaseDesktopDropdown>& fields) {
    fields.Required("dropdown", &BaseDesktopDropdown::dropdown);
}

// The texts are set before the handler is added, so filling the widget cannot reach Select through
// it. Removing this object's handlers first keeps a second Init from making one choice run Select
// twice.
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

// With the options "", "rain" and "snow", "snow" gives 2 and an unlisted "fog" gives 0. Of
// duplicates the first one wins.
int BaseDesktopDropdown::IndexOf(const std::string& value) const {
    const auto found = std::ranges::find(options, value);
    return found == options.end() ? 0 : static_cast<int>(found - options.begin());
}

// Setting the value silently matters to undo, which comes through here: a notification would call
// Select with undo on and record a new step.
void BaseDesktopDropdown::SetDropdownText(int index) {
    dropdown->SetValueSilently(index);
}

void BaseDesktopDropdown::SetDropdownText(const std::string& value) {
    SetDropdownText(IndexOf(value));
}

std::string BaseDesktopDropdown::LocalizedOption(const std::string& option) const {
    return Localize(option.empty() ? "None" : option);
}

// One text for each option in the same order, because Select uses the widget's index directly on
// the options.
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

// The weather's own name can be read only from a loaded bundle; for one that is not loaded, the
// text is formatted from its slug.
std::string TavrikStudioDropdownWeather::LocalizedOption(const std::string& option) const {
    if (option.empty()) {
        return Localize("none");
    }
    const Ref<SceneObject> loaded = TavrikAssetBundles::GetLoadedSceneObjectBySlug(option);
    const Ref<X_WeatherEffect> weather = loaded ? loaded->GetComponent<X_WeatherEffect>() : nullptr;
    return weather ? Localize(weather->Name) : MenuStyles_Weather::FormatWeatherName(option);
}

void TavrikStudioDropdownWeather::Select(int index, bool registerUndo) {
    // An index outside the list means none: with three options, both -1 and 3 give the empty
    // string.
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

namespace {

void Preview(const std::string& clipName) {
    if (const Ref<AudioBubbleManager> areas = AudioBubbleManager::Instance()) {
        areas->PreviewClip(clipName);
    }
}

}  // namespace

void TavrikStudioDropdownSoundBubble::Describe(Fields<TavrikStudioDropdownSoundBubble>& fields) {
    fields.Base<BaseDesktopDropdown>();
}

void TavrikStudioDropdownSoundBubble::Select(int index, bool registerUndo) {
    X_Asset* asset = SelectAndDrag::SelectedAsset.Get();
    if (!asset || !asset->AudioBubble) {
        return;
    }
    const std::string clip = index >= 0 && index < static_cast<int>(options.size()) ? options[index] : "";
    // Read before the new clip is set, since the undo puts this name back.
    const std::string before = asset->AudioBubble->GetAudioClipName();
    asset->AudioBubble->SetAudioClipName(clip);
    Preview(clip);
    if (registerUndo) {
        // Copied because PreviousIndex moves on below. Going from option 1 to option 3, the undo
        // holds 1 while PreviousIndex becomes 3; undoing shows 1 and sets PreviousIndex to 1
        // again.
        const int previous = PreviousIndex;
        const auto undo = [dropdown = Ref(this), before, previous](X_Asset& edited) {
            edited.AudioBubble->SetAudioClipName(before);
            // The area gets its clip back in either case; the dropdown and the preview follow only
            // if the dropdown still exists and shows this same area.
            if (dropdown && SelectAndDrag::SelectedAsset.Get() == &edited) {
                dropdown->SetDropdownText(previous);
                Preview(before);
                dropdown->PreviousIndex = previous;
            }
        };
        RecordChange(before.empty() ? "None" : before, ForAsset(*asset, undo));
    }
    PreviousIndex = index;
}

void TavrikStudioMenuSoundBubble::Describe(Fields<TavrikStudioMenuSoundBubble>& fields) {
    fields.Required("soundBubbleSoundDropdown", &TavrikStudioMenuSoundBubble::soundBubbleSoundDropdown);
}

void TavrikStudioMenuSoundBubble::OnWake() {
    // The empty option holds index 0, which IndexOf falls back to and Show selects for no clip.
    // Without a style asset it is the only option.
    std::vector<std::string> clips{""};
    if (X_Assets::StyleAsset) {
        std::ranges::copy(X_Assets::StyleAsset->PossibleBackgroundSounds, std::back_inserter(clips));
    }
    soundBubbleSoundDropdown->Init(clips, [menu = Ref(this)](const std::string& clipName) {
        if (menu) {
            menu->Show(clipName);
        }
    });
}

void TavrikStudioMenuSoundBubble::Show(const std::string& clipName) {
    if (clipName.empty()) {
        soundBubbleSoundDropdown->Select(0, false);
        soundBubbleSoundDropdown->SetDropdownText(0);
    } else {
        soundBubbleSoundDropdown->Select(clipName, false);
        soundBubbleSoundDropdown->SetDropdownText(clipName);
    }
}

void TavrikStudioMenuSoundBubble::SetInitialValue() {
    const X_Asset* asset = SelectAndDrag::SelectedAsset.Get();
    if (asset && asset->AudioBubble) {
        Show(asset->AudioBubble->GetAudioClipName());
    }
    // Select leaves PreviousIndex alone when no sound area is selected, so it is taken here from
    // what the dropdown shows.
    soundBubbleSoundDropdown->PreviousIndex = soundBubbleSoundDropdown->CurrentOptionIndex();
}

void TavrikStudioMenuSoundBubble::OnDisable() {
    if (const Ref<AudioBubbleManager> areas = AudioBubbleManager::Instance()) {
        areas->StopPreview();
    }
}

}  // namespace tavrik
