#pragma once

#include "assets/model/x_power.h"

namespace tavrik {

class Renderer;
class TextLabel;

/// The text block: the creator's words standing in the world, with a cube to pick it by in the editor.
class X_CustomizableText : public X_Power, public ICustomizableValues, public ISubstateChange {
public:
    static void Describe(Fields<X_CustomizableText>& fields);

    static constexpr const char* DefaultText = "Enter Text...";

    const std::string& CustomizedText() const { return customizedText; }
    const std::string& GetText() const { return customizedText; }
    void SetText(const std::string& text, bool addUndoAction);
    void InternalSetText(const std::string& text);
    void UpdateTextContent();

    // Each within 0..1.
    float Hue() const { return hue; }
    float Saturation() const { return saturation; }
    float Brightness() const { return brightness; }
    void SetHue(float value);
    void SetSaturation(float value);
    void SetBrightness(float value);

    void ToggleCubeVisibility(bool visible);

    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;
    void OnSubstateChange(GuiSubstate substate) override;

private:
    void OnWake() override;
    void UpdateMeshColor();

    Ref<TextLabel> rich3dMesh;
    Ref<Renderer> cubeRender;
    Ref<Collider> cubeCollider;
    std::string customizedText = DefaultText;
    std::string initialText = DefaultText;  ///< What an undo goes back to.
    float hue = 0;
    float saturation = 0;
    float brightness = 1;
};

}  // namespace tavrik
