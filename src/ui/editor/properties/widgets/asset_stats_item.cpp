/*
 * Carries a changed slider, switch or typed number to the selected asset. BeginWrite comes before
 * each Write, so that undo remembers the value from before the edit.
 */
#include "ui/editor/properties/widgets/asset_stats_item.h"

#include "engine/io/text.h"
#include "engine/ui/controls/input_field.h"

namespace tavrik {

void AssetNumberStatsItem::SetStat() {
    if (X_Asset* edited = BeginWrite()) {
        Write(*edited, SliderValue());
    }
    SyncInputTextWithSliderValue();
}

void AssetNumberStatsItem::Show(float baseValue, float value) {
    SetupSlider(baseValue, value);
    SyncInputTextWithSliderValue();
}

void AssetSwitchStatsItem::SetStat() {
    if (X_Asset* edited = BeginWrite()) {
        Write(*edited, IsSwitchOn());
    }
}

void AssetFieldStatsItem::SetStat() {
    if (X_Asset* edited = BeginWrite()) {
        const int value = Corrected(ParseInt(inputField->Text()).value_or(0));
        // The field shows the number after correction, the same one that is written.
        inputField->SetTextSilently(ToText(value));
        Write(*edited, value);
    }
}

}  // namespace tavrik
