/*
 * Edits a text block's words and colour. While the input field is being edited, the panel holds on
 * to the block chosen at the start and writes each change to it; when editing ends, it writes the
 * final text and lets go. Otherwise the field follows the selected block every frame. The colour
 * sliders share one base class and differ in the pair of member functions they read and write
 * through, and closing the colour page starts a save.
 */
#include "ui/editor/properties/pages/text_pages.h"

#include "assets/parts/x_customizable_text.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/messages/conditions.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/input_field.h"
#include "savegames/save_game_controller.h"
#include "savegames/undo/undo_command.h"
#include "ui/editor/properties/widgets/asset_stats_item.h"
#include "ui/framework/values/sliders.h"

namespace tavrik {
namespace {

Ref<X_CustomizableText> GetSelectedText() {
    return SelectAndDrag::SelectedAsset ? SelectAndDrag::SelectedAsset->CustomizableText : nullptr;
}

/// One of the three numbers of a text block's colour.
class TextColorStatsItem : public AssetNumberStatsItem {
protected:
    using Getter = float (X_CustomizableText::*)() const;
    using Setter = void (X_CustomizableText::*)(float);

    TextColorStatsItem(const char* labelKey, Getter get, Setter set)
        : AssetNumberStatsItem(labelKey), get(get), set(set) {}

    bool Read(X_Asset& selected) override {
        if (!selected.CustomizableText) {
            return false;
        }
        const float value = (*selected.CustomizableText.*get)();
        Show(value, value);
        return true;
    }

private:
    void Write(X_Asset& edited, float shown) const override { (*edited.CustomizableText.*set)(shown); }
    AssetAction Remember(X_Asset& edited) const override {
        // Copies the setter and the value rather than this, so the undo step does not depend on
        // the widget still existing.
        return [setter = set, value = (*edited.CustomizableText.*get)()](X_Asset& asset) {
            (*asset.CustomizableText.*setter)(value);
        };
    }
    void Record(std::function<void()> undo) const override {
        RecordUndo(std::move(undo), UndoDescriptionConstants::TextAssetChanged,
                   {{UndoDescriptionConstants::PropertyName, Localize(labelKey)}});
    }

    Getter get;
    Setter set;
};

struct TextHueStatsItem : TextColorStatsItem {
    TextHueStatsItem()
        : TextColorStatsItem("text_asset.color.hue", &X_CustomizableText::Hue, &X_CustomizableText::SetHue) {}

    bool Read(X_Asset& selected) override {
        // The base runs first because it puts the block's hue on the slider, from which the handle
        // then takes its colour.
        if (!TextColorStatsItem::Read(selected)) {
            return false;
        }
        slider->GetComponent<SliderColorPicker>()->ChangeHandleColorHue(SliderValue());
        return true;
    }
};

struct TextSaturationStatsItem : TextColorStatsItem {
    TextSaturationStatsItem()
        : TextColorStatsItem("text_asset.color.saturation", &X_CustomizableText::Saturation,
                             &X_CustomizableText::SetSaturation) {}
};

struct TextBrightnessStatsItem : TextColorStatsItem {
    TextBrightnessStatsItem()
        : TextColorStatsItem("text_asset.color.brightness", &X_CustomizableText::Brightness,
                             &X_CustomizableText::SetBrightness) {}
};

}  // namespace

TAVRIK_REGISTER(MenuTextAssetPanel);
TAVRIK_REGISTER(MenuTextColor);
TAVRIK_REGISTER(TextHueStatsItem);
TAVRIK_REGISTER(TextSaturationStatsItem);
TAVRIK_REGISTER(TextBrightnessStatsItem);

void MenuTextAssetPanel::Describe(Fields<MenuTextAssetPanel>& fields) {
    fields.Required("inputField", &MenuTextAssetPanel::inputField);
}

void MenuTextAssetPanel::OnWake() {
    inputField->onSelect.Add(this, &MenuTextAssetPanel::OnSelect);
    inputField->onValueChanged.Add(this, &MenuTextAssetPanel::OnValueChanged);
    inputField->onEndEdit.Add(this, &MenuTextAssetPanel::OnEndEdit);
}

void MenuTextAssetPanel::OnDestroy() {
    // A page destroyed in mid-edit may get no OnEndEdit, and the controls would stay blocked under
    // its id.
    ConditionHandler::Controls.Allow(InstanceId());
}

void MenuTextAssetPanel::UpdateMenu() {
    const Ref<X_CustomizableText> block = GetSelectedText();
    // This runs every frame, so the text is set only when it differs, and not while the field has
    // focus, where it would disturb the typing.
    if (block && !inputField->IsFocused() && inputField->Text() != block->GetText()) {
        inputField->SetTextSilently(block->GetText());
    }
}

void MenuTextAssetPanel::OnSelect() {
    ConditionHandler::Controls.Block(InstanceId());
    // Held from here on, so that typing keeps going to this block even if the selection changes.
    edited = GetSelectedText();
    textBeforeEdit = inputField->Text();
}

void MenuTextAssetPanel::OnValueChanged(const std::string& text) {
    if (edited) {
        edited->SetText(text, false);
    }
}

void MenuTextAssetPanel::OnEndEdit(const std::string& text) {
    // Cleared before the text is set, so a later change no longer reaches the block. The flag is
    // true only for a real change: going from Hi to Hi! passes true, while typing the ! and
    // deleting it passes false.
    if (const Ref<X_CustomizableText> block = std::exchange(edited, nullptr)) {
        block->SetText(text, text != textBeforeEdit);
    }
    // Runs without a block too, because OnSelect blocked the controls either way.
    ConditionHandler::Controls.Allow(InstanceId());
}

void MenuTextColor::OnDisable() {
    // The edit is registered before the save is started, and both happen on closing even if no
    // colour was changed.
    SaveGameController::RegisterEdit();
    SaveGameController::ForceStartSaveRoutine();
}

}  // namespace tavrik
