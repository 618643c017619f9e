#pragma once

#include "engine/math/color.h"
#include "ui/game/hud/notes/action_note.h"

namespace tavrik {

class Button;
class Image;
class TextLabel;
class UiRect;

/// Offers a ride.
class ActionNote_Mount : public ActionNote {
private:
    bool IsOffered() override;
    ActivationSet* Activation() const override;
    float TargetScale() const override { return 1; }
};

/// Offers to open or close a door that is not locked.
class ActionNote_Door : public ActionNote {
private:
    bool IsOffered() override;
    ActivationSet* Activation() const override;
    float TargetScale() const override { return 1; }
};

/// Offers a talk. It keeps to the screen, pointing at an asset beyond its edge.
class ActionNote_Dialogue : public ActionNote {
public:
    static void Describe(Fields<ActionNote_Dialogue>& fields);

    void OnClick();

private:
    bool IsOffered() override;
    ActivationSet* Activation() const override;
    float TargetScale() const override;
    void Positioning() override;
    void Refresh() override;

    Ref<TextLabel> label;
    Ref<Button> button;
    Ref<Image> background;
    Ref<Image> icon;
    Color disabledBackgroundColor;
    Color enabledBackgroundColor;
    Color disabledIconColor;
    Color enabledIconColor;
    Ref<Transform> indicator;
    Vector4 offset;  ///< The screen's margins: left, right, bottom, top.
};

}  // namespace tavrik
