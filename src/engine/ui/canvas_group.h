#pragma once

#include "engine/ui/layout/ui_rect.h"

namespace tavrik {

/// Fades, disables or lets the pointer through everything at and below its object. Nested groups multiply.
class CanvasGroup : public UiComponent {
public:
    static void Describe(Fields<CanvasGroup>& fields);

    /// Whether every group at and above the element is interactable.
    static bool AllowsInteraction(const SceneElement& element);

    float alpha = 1;
    bool interactable = true;
    bool blocksPointer = true;  ///< Also at alpha 0.
    bool ignoresParents = false;
};

}  // namespace tavrik
