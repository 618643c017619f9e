#pragma once

#include <optional>
#include <vector>

#include "core/types/gui_state.h"
#include "engine/physics/cast_hit.h"
#include "engine/scene/component.h"
#include "engine/scene/layer_mask.h"

namespace tavrik {

class GameplayControls;
class Grid;
class InputController;
class TavrikTouchController;

/// Sets up the game scene's input, cameras and control schemes, which lie below its object.
class Controls : public Component {
public:
    static void Describe(Fields<Controls>& fields);

    static inline Ref<Controls> instance;
    static inline Ref<tavrik::InputController> InputController;
    static inline Ref<tavrik::GameplayControls> GameplayControls;
    static inline Ref<tavrik::TavrikTouchController> TavrikTouchController;
    static inline Ref<tavrik::Grid> Grid;
    static inline float SwipeSpeed = 3;

    static void Initialization();
    /// Acts on GuiPhase::SubState.
    static void OnSubstateChange();

    /// Keyboard and mouse, as in Studio and the web player.
    static bool UseDesktopControls();
    /// Studio's creator hotkeys, which take over the buttons of the desktop's input; whether the scene has them.
    static inline bool (*InitializeCreatorInput)() = nullptr;
    static bool ForceMobileControls() { return instance && instance->forceMobileControls; }

    /// Exactly one finger is on the screen; or, with desktop controls, the left button alone is held or just released.
    static bool IsOnlyLeftMouseButtonPressed();
    static bool IsNonEditorUiActive();
    static std::optional<CastHit> RayToMouse(LayerMask layers);

private:
    void OnDestroy() override;

    bool forceMobileControls = false;
    std::vector<Ref<SceneObject>> nonEditorUiItems;
};

}  // namespace tavrik
