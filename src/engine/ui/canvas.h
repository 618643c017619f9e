#pragma once

#include "engine/ui/layout/ui_rect.h"

namespace tavrik {

class Camera;

enum class CanvasSpace { Screen, World };

/// Draws the graphics below it, in hierarchy order. Disabling it hides them while their components go on running.
/// A root canvas covers the screen, or stands in the world; one inside another is a rectangle like any other.
class Canvas : public UiComponent {
public:
    static void Describe(Fields<Canvas>& fields);

    /// The outermost canvas at or above the element, or null.
    static Canvas* RootOf(const SceneElement& element);
    /// The enabled ones that are sorted by themselves, from back to front.
    static std::vector<Canvas*> Sorted();

    int sortOrder = 0;              ///< Higher is in front; equals keep their hierarchy order.
    bool overridesSorting = false;  ///< A nested canvas takes its own place in that order, and escapes masks.
    bool receivesPointer = true;    ///< Off, nothing below it is hit.
    bool drawsOverWorld = false;    ///< A world canvas that nothing hides.
    Ref<Camera> camera;             ///< Through which a world canvas is hit; the main one when empty.

    /// The root's.
    CanvasSpace Space() const;
    void SetSpace(CanvasSpace newSpace);
    bool IsRoot() const { return RootOf(*this) == this; }
    /// Pixels to a point on the screen; 1 in the world.
    float ScaleFactor() const;

    /// Nothing for a point behind the camera.
    std::optional<Vector2> WorldToScreen(Vector3 point) const;
    Ray ScreenRay(Vector2 screenPoint) const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

    CanvasSpace space = CanvasSpace::Screen;
    bool coveredScreen = false;
};

}  // namespace tavrik
