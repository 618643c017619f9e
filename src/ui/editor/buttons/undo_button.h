#pragma once

#include <memory>

#include "ui/framework/buttons/tavrik_button.h"

namespace tavrik {

class IUndoCommand;
class SoundClip;
class TextLabel;
enum class Ease;

/// Undoes the latest edit and says which that was. It is dim while there is none.
class UndoButton : public TavrikButton {
public:
    static void Describe(Fields<UndoButton>& fields);

    void OnClick() override;
    void ToggleButtonVisibility(bool active);

private:
    void OnWake() override;
    void OnEnable() override;
    void UndoCommandChanged(IUndoCommand* command) { ToggleButtonVisibility(command != nullptr); }
    void ShowUndoCommandDescription(IUndoCommand* command);
    Task<> PopDescription();
    Task<> WidenDescription(float to, Ease ease);
    void SetDescriptionWidth(float share);

    std::shared_ptr<SoundClip> rewindSound;
    Ref<TextLabel> undoDescription;
    Ref<Transform> descriptionPlate;  ///< What pops in and out; the label lies on it.
    float showingSeconds = 3;
    bool animateText = true;
    TaskHandle tween;
};

}  // namespace tavrik
