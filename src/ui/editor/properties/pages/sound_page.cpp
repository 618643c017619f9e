/*
 * Runs the page of an asset's sound area: widgets for ambient override, range and volume, and a
 * recycling list of clips. The panel takes the bubble from the selected asset, builds the list of
 * names and fills rows as the list asks for them. A row keeps no choice of its own; it asks the
 * panel which clip is chosen and passes a click back to it. A new choice is recorded for undo, set
 * on the bubble, then shown and previewed. Closing the page stops the preview.
 */
#include "ui/editor/properties/pages/sound_page.h"

#include "assets/model/x_assets.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "ui/editor/properties/widgets/asset_stats_item.h"
#include "ui/framework/text/rich_translation_text.h"
#include "world/sound/audio_bubble_manager.h"
#include "world/sound/x_audio_bubble.h"
#include "world/style/x_style.h"

namespace tavrik {
namespace {

class AudioBubbleAmbientOverrideStatsItem : public AssetSwitchStatsItem {
public:
    AudioBubbleAmbientOverrideStatsItem()
        : AssetSwitchStatsItem(LabelKeyOf(StatsItemsType::AudioBubbleAmbientOverride)) {}

private:
    bool Read(X_Asset& selected) override {
        // The switch is set up even without a bubble, and then shows off; the return value reports
        // that there is none.
        SetupToggleSwitch(selected.AudioBubble && selected.AudioBubble->GetAmbientOverride());
        return selected.AudioBubble.IsAlive();
    }
    void Write(X_Asset& edited, bool on) override { edited.AudioBubble->SetAmbientOverride(on); }
    AssetAction Remember(X_Asset& edited) const override {
        // The value is copied when the action is made, so this has to run before Write. The action
        // takes the asset as an argument and so also works on one that was made anew.
        return [wasOn = edited.AudioBubble->GetAmbientOverride()](X_Asset& asset) {
            asset.AudioBubble->SetAmbientOverride(wasOn);
        };
    }
};

class AudioBubbleRangeStatsItem : public AssetNumberStatsItem {
public:
    AudioBubbleRangeStatsItem() : AssetNumberStatsItem(LabelKeyOf(StatsItemsType::AudioRange)) {}

private:
    static constexpr Range<float> Metres{10, 100};

    bool Read(X_Asset& selected) override {
        if (!selected.AudioBubble) {
            return false;
        }
        Show(Metres, selected.AudioBubble->GetRange());
        return true;
    }
    void Write(X_Asset& edited, float shown) const override { edited.AudioBubble->SetRange(shown); }
    AssetAction Remember(X_Asset& edited) const override {
        return [range = edited.AudioBubble->GetRange()](X_Asset& asset) { asset.AudioBubble->SetRange(range); };
    }
};

/// The preview follows it.
class AudioBubbleVolumeStatsItem : public AssetNumberStatsItem {
public:
    AudioBubbleVolumeStatsItem() : AssetNumberStatsItem(LabelKeyOf(StatsItemsType::AudioVolume)) {}

private:
    static constexpr Range<float> Percent{1, 100};

    bool Read(X_Asset& selected) override {
        if (!selected.AudioBubble) {
            return false;
        }
        // Reading sets the preview's volume too, so that it matches this bubble before the slider
        // is touched.
        AudioBubbleManager::Instance()->SetPreviewVolume(selected.AudioBubble->Volume);
        // The bubble stores a fraction and the slider shows percent: 0.25 becomes 25 here, and
        // Write turns 25 back into 0.25. The slider's lower end of 1 gives 0.01.
        Show(Percent, selected.AudioBubble->Volume * Percent.Max);
        return true;
    }
    void Write(X_Asset& edited, float shown) const override {
        edited.AudioBubble->Volume = shown / Percent.Max;
        AudioBubbleManager::Instance()->SetPreviewVolume(edited.AudioBubble->Volume);
    }
    AssetAction Remember(X_Asset& edited) const override {
        return Remembered(edited, &X_Asset::AudioBubble, &X_AudioBubble::Volume);
    }
};

}  // namespace

TAVRIK_REGISTER(AudioBubbleAmbientOverrideStatsItem);
TAVRIK_REGISTER(AudioBubbleRangeStatsItem);
TAVRIK_REGISTER(AudioBubbleVolumeStatsItem);
TAVRIK_REGISTER(AudioVolumeClipNameCellView);
TAVRIK_REGISTER(MenuSoundBubblePanel);

void AudioVolumeClipNameCellView::Describe(Fields<AudioVolumeClipNameCellView>& fields) {
    using Self = AudioVolumeClipNameCellView;
    fields.Base<CellView>();
    fields.Required("translation", &Self::translation);
    fields.Required("background", &Self::background);
    fields.Required("icon", &Self::icon);
    fields.Add("textSelectColor", &Self::textSelectColor);
    fields.Add("textDeSelectColor", &Self::textDeSelectColor);
    fields.Add("buttonSelectColor", &Self::buttonSelectColor);
    fields.Add("buttonDeSelectColor", &Self::buttonDeSelectColor);
    fields.Method("OnClick", &Self::OnClick);
}

void AudioVolumeClipNameCellView::SetData(int newDataIndex, std::any newData) {
    // Stored first, because DataAs below reads the cell's own data.
    CellView::SetData(newDataIndex, std::move(newData));
    if (const auto* entry = DataAs<AudioVolumeClipNameCellData>()) {
        translation->SetText(entry->clipName);
        icon->sprite = Sprite::Icon(entry->clipName == MenuSoundBubblePanel::NoClip ? "volume_off" : "graphic_eq");
        RefreshCellView();
    }
}

void AudioVolumeClipNameCellView::RefreshCellView() {
    const auto* entry = DataAs<AudioVolumeClipNameCellData>();
    // Compared afresh on each refresh, so after a choice the visible rows need no new data.
    const bool isChosen = entry && entry->clipName == entry->controller->ChosenClip();
    icon->color = translation->Label().color = isChosen ? textSelectColor : textDeSelectColor;
    background->color = isChosen ? buttonSelectColor : buttonDeSelectColor;
}

void AudioVolumeClipNameCellView::OnClick() {
    if (const auto* entry = DataAs<AudioVolumeClipNameCellData>()) {
        entry->controller->Choose(entry->clipName);
    }
}

void MenuSoundBubblePanel::Describe(Fields<MenuSoundBubblePanel>& fields) {
    fields.Required("audioClipNameCellTemplate", &MenuSoundBubblePanel::audioClipNameCellTemplate);
    fields.Required("recyclingList", &MenuSoundBubblePanel::recyclingList);
}

// An inactive page is left alone. An active one whose asset has no bubble switches itself off
// instead of showing an empty list.
void MenuSoundBubblePanel::UpdateMenu() {
    if (!sceneObject->IsActiveInHierarchy()) {
        return;
    }
    selectedAudioBubble = SelectAndDrag::SelectedAsset ? SelectAndDrag::SelectedAsset->AudioBubble : nullptr;
    if (!selectedAudioBubble) {
        sceneObject->SetActive(false);
        return;
    }
    SetUpScrollRect();
    ShowChoice();
}

void MenuSoundBubblePanel::OnDisable() {
    // The manager may already be gone when the page is disabled, hence the test.
    if (const Ref<AudioBubbleManager> areas = AudioBubbleManager::Instance()) {
        areas->StopPreview();
    }
}

void MenuSoundBubblePanel::SetUpScrollRect() {
    if (!X_Assets::StyleAsset) {
        return;
    }
    clipNames = X_Assets::StyleAsset->PossibleBackgroundSounds;
    // NoClip takes index 0, so a style with three sounds gives four rows. The list gets its data
    // source after clipNames is complete, since the cell count comes from it.
    clipNames.insert(clipNames.begin(), NoClip);
    recyclingList->SetDataSource(this);
}

Ref<ListCell> MenuSoundBubblePanel::GetCellView(RecyclingList& list, int dataIndex, int) {
    const Ref<AudioVolumeClipNameCellView> cell = list.TakeCell(audioClipNameCellTemplate);
    cell->SetData(dataIndex, AudioVolumeClipNameCellData{clipNames[dataIndex], this});
    cell->sceneObject->name = "Cell " + ToText(dataIndex);
    return cell;
}

std::string MenuSoundBubblePanel::ChosenClip() const {
    const bool hasClip = selectedAudioBubble && !selectedAudioBubble->GetAudioClipName().empty();
    return hasClip ? selectedAudioBubble->GetAudioClipName() : NoClip;
}

void MenuSoundBubblePanel::Choose(const std::string& clipName) {
    // Choosing the current clip again would otherwise add an undo step that changes nothing.
    if (!selectedAudioBubble || clipName == ChosenClip()) {
        return;
    }
    // Keeps the name as stored, which may be empty, rather than the NoClip that ChosenClip would
    // give for it.
    const auto undo = [page = Ref(this), before = selectedAudioBubble->GetAudioClipName()](X_Asset& asset) {
        asset.AudioBubble->SetAudioClipName(before);
        page->ShowChoice();
    };
    // Recorded before the change, while ChosenClip still gives the old clip for the label.
    RecordChange(ChosenClip(), ForAsset(*SelectAndDrag::SelectedAsset, undo));
    selectedAudioBubble->SetAudioClipName(clipName);
    ShowChoice();
}

void MenuSoundBubblePanel::ShowChoice() {
    // An undo can call this after the page has closed; without the test it would start a preview
    // again with no page to stop it.
    if (sceneObject->IsActiveInHierarchy()) {
        recyclingList->RefreshVisible();
        AudioBubbleManager::Instance()->PreviewClip(ChosenClip());
    }
}

}  // namespace tavrik
