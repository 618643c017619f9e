#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tavrik {

/// Turns a finger's drag over the scene into the selection's area, while multi-selection is on. A tap turns it off.
class MultiSelectInput : public Component {
private:
    void Update() override;

    bool BlockInput(bool isMultiSelect) const;
    void OnInputDown(Vector2 position);
    void OnInput(Vector2 position);
    void OnInputUp();
    void AddUndoCommand();

    Vector2 startPoint;
    std::vector<int> selectedWhenStartedSelecting;
    bool startOnUi = false;
    bool isAboveUi = false;
    bool isDragging = false;
    bool wasMultiSelect = false;  ///< In the last frame. SelectAndDrag may answer a tap first, and turn it off.
};

/// Selects the assets whose body centres lie under the area.
class MultiSelectCaster : public Component {
private:
    void OnWake() override;
    void OnUpdateSelectArea(Vector2 start, Vector2 end);
};

}  // namespace tavrik
