/*
 * Shows a text that the creator can edit and tint, on a 3D label with a cube whose visibility
 * depends on the game's state. Setters store the value and pass it on to the label at once, and
 * loading does the same with saved values or defaults. Text edits can be made undoable, with
 * initialText holding the text that the next undo returns to.
 */
#include "assets/parts/x_customizable_text.h"

#include "assets/model/x_asset.h"
#include "core/facades/tavrik_game_world.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/templates/fields.h"
#include "engine/ui/text/text_label.h"
#include "savegames/records/save_game_asset.h"
#include "savegames/save_game_controller.h"
#include "savegames/undo/undo_command.h"

namespace tavrik {

TAVRIK_REGISTER(X_CustomizableText);

void X_CustomizableText::Describe(Fields<X_CustomizableText>& fields) {
    fields.Required("rich3dMesh", &X_CustomizableText::rich3dMesh);
    fields.Required("cubeRender", &X_CustomizableText::cubeRender);
    fields.Required("cubeCollider", &X_CustomizableText::cubeCollider);
}

void X_CustomizableText::OnWake() {
    UpdateTextContent();
}

void X_CustomizableText::SetText(const std::string& text, bool addUndoAction) {
    InternalSetText(text);
    if (!addUndoAction) {
        return;
    }
    // Edits made without an undo action leave initialText alone, so a whole run of them is undone
    // in one go. After "A", typing "AB" and "ABC" that way and then setting "ABC" with an undo
    // action makes the undo return to "A". The reference is checked because the asset may be gone
    // by the time the command runs.
    const auto undo = [self = Ref(this), before = std::exchange(initialText, text)] {
        if (self) {
            self->InternalSetText(before);
            self->initialText = before;
        }
    };
    const std::vector<std::pair<std::string, std::string>> parameters{{UndoDescriptionConstants::PropertyName, ""}};
    SaveGameController::AddUndoCommand(
        std::make_shared<GenericUndoCommand>(undo, UndoDescriptionConstants::TextAssetChanged, parameters));
}

void X_CustomizableText::InternalSetText(const std::string& text) {
    customizedText = text;
    UpdateTextContent();
}

void X_CustomizableText::UpdateTextContent() {
    rich3dMesh->SetPlainText(customizedText);
}

void X_CustomizableText::SetHue(float value) {
    hue = value;
    UpdateMeshColor();
}

void X_CustomizableText::SetSaturation(float value) {
    saturation = value;
    UpdateMeshColor();
}

void X_CustomizableText::SetBrightness(float value) {
    brightness = value;
    UpdateMeshColor();
}

void X_CustomizableText::UpdateMeshColor() {
    // Hue, saturation and brightness are kept apart from the colour, as grey or black would lose
    // the hue if it were read back from there.
    rich3dMesh->color = Color::FromHsv(hue, saturation, brightness);
}

void X_CustomizableText::ToggleCubeVisibility(bool visible) {
    cubeRender->SetEnabled(visible);
    // The collider goes with the renderer, so a hidden cube does not block anything.
    cubeCollider->SetEnabled(visible);
}

void X_CustomizableText::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    X_Asset::SaveCustomizableText(savegameAsset, "customizedText", customizedText);
    X_Asset::SaveCustomizableValue(savegameAsset, "hue", hue);
    X_Asset::SaveCustomizableValue(savegameAsset, "brightness", brightness);
    X_Asset::SaveCustomizableValue(savegameAsset, "saturation", saturation);
}

void X_CustomizableText::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    const std::string saved = X_Asset::LoadCustomizableString(savegameAsset, "customizedText");
    // An empty text counts as not saved, so a label that was saved empty comes back with the
    // default text.
    initialText = saved.empty() ? DefaultText : saved;
    InternalSetText(initialText);
    // The fields are set directly and the colour is updated once at the end. Without saved values
    // they give pure red: hue 0 at full saturation and brightness.
    hue = X_Asset::LoadCustomizableFloat(savegameAsset, "hue").value_or(0);
    brightness = X_Asset::LoadCustomizableFloat(savegameAsset, "brightness").value_or(1);
    saturation = X_Asset::LoadCustomizableFloat(savegameAsset, "saturation").value_or(1);
    UpdateMeshColor();
}

void X_CustomizableText::OnSubstateChange(GuiSubstate) {
    // The new substate itself is not looked at; the game world decides whether such helpers are
    // shown.
    ToggleCubeVisibility(TavrikGameWorld::ShouldDisplayInvisibleAssets());
}

}  // namespace tavrik
