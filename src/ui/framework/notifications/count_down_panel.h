#pragma once

#include "core/components/init_role.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class Button;
class LongPressButton;
class TextLabel;

/// The base of the popups that delete something once their button has been held. Its layout is `HoldToDeletePopup`:
/// a subclass's template is that, with its component in the place of this one.
class CountDownPanel : public AnimatedPanel, public IInit {
public:
    static void Describe(Fields<CountDownPanel>& fields);

    void Init() override;

protected:
    virtual Task<> OnDelete();

    void OnWake() override { CountDownPanel::Init(); }
    void Update() override;
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;

    Ref<Button> cancelButton;
    Ref<LongPressButton> deleteButton;
    Ref<SceneObject> descriptionPanel;
    Ref<SceneObject> countdownPanel;
    Ref<TextLabel> descriptionText;
    Ref<TextLabel> countDownText;

private:
    void StartCountdown();
    void EndCountdown();
    void OnHeld();
    void OnPressFillChanged(float fill);

    bool isBound = false;
};

}  // namespace tavrik
