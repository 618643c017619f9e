#pragma once

#include "ui/framework/widgets/new_ui_canvas_group.h"

namespace tavrik {

/// Swells to one and a half times its size and back, once a second.
class Marker : public Component {
    void Update() override;
};

/// Keeps the place of an item that is being dragged.
class EmptyDragHelper : public NewUICanvasGroup {
public:
    EmptyDragHelper& Setup();
    EmptyDragHelper& SetupCanvasGroup(bool blocksRaycasts);
    EmptyDragHelper& ResetPosition();
    EmptyDragHelper& Reset();

private:
    Ref<Transform> defaultParent;
    int defaultSiblingIndex = 0;
};

}  // namespace tavrik
