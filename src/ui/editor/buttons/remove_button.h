#pragma once

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/ui/events/pointer_listeners.h"

namespace tavrik {

class Button;
class Image;

/// The bin that appears during a drag, and deletes what is dropped on it.
class RemoveButton : public Component, public PointerEnterListener, public PointerExitListener {
public:
    static void Describe(Fields<RemoveButton>& fields);

    /// The drag is about to end in a removal, and so records no move.
    static inline bool IsLockSave = false;
    static inline bool IsHovering = false;

    bool ForceDisable = false;

    void Initialization();
    void StartDragging();
    void StopDragging();
    void PointerEnter();
    void PointerExit();
    void RemoveAsset();

    void OnPointerEnter(PointerEvent&) override { PointerEnter(); }
    void OnPointerExit(PointerEvent&) override { PointerExit(); }

private:
    void OnDisable() override;
    void Update() override;
    void Scaling();
    void SetActive(bool isActive);
    Task<> DeactivateSoon();

    Ref<Image> image;
    Color colorDefault;
    Color colorActive;
    Vector3 startScale = Vector3::One;
    bool active = false;   ///< The pointer is over it, or has only just left.
    bool visible = false;  ///< A drag is under way.
    TaskHandle leaving;
};

/// Holds the bin and the button of the game's settings.
class HandlerButtons : public Component {
public:
    static void Describe(Fields<HandlerButtons>& fields);

    Ref<RemoveButton> removeButton;
    Ref<SceneObject> gameSettingsButton;

    void Initialization() { removeButton->Initialization(); }
    void StartDragging() { removeButton->StartDragging(); }
    void StopDragging() { removeButton->StopDragging(); }
};

/// A button that can be pressed only once.
class RemoveAssetButton : public Component {
public:
    static void Describe(Fields<RemoveAssetButton>& fields);

private:
    void OnWake() override;

    Ref<Button> button;
};

}  // namespace tavrik
