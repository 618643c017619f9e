#pragma once

#include <optional>
#include <vector>

#include "engine/platform/screen.h"
#include "engine/ui/layout/ui_rect.h"

namespace tavrik {

class ScrollView;

/// Moves its elements between two layout groups as the screen turns, and points a scroll view at the one in use.
class ScreenOrientationDynamicLayout : public Component {
public:
    static void Describe(Fields<ScreenOrientationDynamicLayout>& fields);

    Event<> onOrientationChangeEvent;  ///< Before the elements move.

    /// Without an orientation nothing moves.
    virtual void UpdateUIOrientation(std::optional<ScreenOrientation> orientation);
    void SetTransformElements(std::vector<Ref<Transform>> elements) { contentTransformElements = std::move(elements); }
    UiRect& GetCurrentContentTransform() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

    Ref<UiRect> portraitModeLayoutGroup;
    Ref<UiRect> landscapeModeLayoutGroup;

private:
    std::vector<Ref<Transform>> contentTransformElements;
    Ref<ScrollView> scrollRect;
};

/// Also moves a close button: into the corner when upright, and among the elements when sideways.
class CollectionDynamicLayout : public ScreenOrientationDynamicLayout {
public:
    static void Describe(Fields<CollectionDynamicLayout>& fields);

    void UpdateUIOrientation(std::optional<ScreenOrientation> orientation) override;

private:
    Vector2 CloseButtonPositionPortrait{-50, 20};
    Ref<UiRect> closeButton;
};

}  // namespace tavrik
