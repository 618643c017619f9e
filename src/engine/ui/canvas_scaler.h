#pragma once

#include "engine/ui/layout/ui_rect.h"

namespace tavrik {

enum class ScaleMode { Constant, WithScreen };

/// With Expand the canvas is never smaller than the reference, with Shrink never larger; Blend goes by `blend`.
enum class ScreenMatch { Blend, Expand, Shrink };

/// How large a point is. The defaults make every 9:16 screen 450 by 800 points, upright or sideways.
struct ScaleSettings {
    static void Describe(Fields<ScaleSettings>& fields);

    ScaleMode mode = ScaleMode::WithScreen;
    float factor = 1;  ///< In constant mode.
    Vector2 referenceSize{450, 800};
    bool turnsWithScreen = true;  ///< The reference takes the screen's orientation.
    ScreenMatch match = ScreenMatch::Expand;
    float blend = 0.5f;  ///< 0 matches the width, 1 the height.

    float FactorFor(Vector2 screenSize) const;
    bool operator==(const ScaleSettings&) const = default;
};

/// Scales a root screen canvas. Without one a point is a pixel.
class CanvasScaler : public UiComponent {
public:
    static void Describe(Fields<CanvasScaler>& fields);

    const ScaleSettings& Settings() const { return settings; }
    void SetSettings(const ScaleSettings& newSettings);

private:
    void OnEnable() override;
    void OnDisable() override;

    ScaleSettings settings;
};

}  // namespace tavrik
