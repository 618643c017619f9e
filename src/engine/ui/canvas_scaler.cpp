/*
 * Turns a screen size into the pixels per point, and marks the layout dirty when the settings are
 * set or the scaler goes on or off.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>

#include "engine/templates/fields.h"

namespace tavrik {

void ScaleSettings::Describe(Fields<ScaleSettings>& fields) {
    fields.Add("mode", &ScaleSettings::mode);
    fields.Add("factor", &ScaleSettings::factor);
    fields.Add("referenceSize", &ScaleSettings::referenceSize);
    fields.Add("turnsWithScreen", &ScaleSettings::turnsWithScreen);
    fields.Add("match", &ScaleSettings::match);
    fields.Add("blend", &ScaleSettings::blend);
}

float ScaleSettings::FactorFor(Vector2 screenSize) const {
    constexpr float SmallestFactor = 0.01f;
    if (mode == ScaleMode::Constant) {
        return std::max(factor, SmallestFactor);
    }
    Vector2 reference = referenceSize;
    // A 1920x1080 screen turns the 450x800 reference to 800x450, so both ratios are 2.4.
    if (turnsWithScreen && (screenSize.x > screenSize.y) != (reference.x > reference.y)) {
        std::swap(reference.x, reference.y);
    }
    // The lower bounds keep a zero reference from dividing by zero, and the factor above zero.
    const float byWidth = std::max(screenSize.x / std::max(reference.x, 1.f), SmallestFactor);
    const float byHeight = std::max(screenSize.y / std::max(reference.y, 1.f), SmallestFactor);
    if (match == ScreenMatch::Blend) {
        // Blending by powers lets ratios of 2 and 0.5 cancel to 1 at a blend of 0.5.
        return std::pow(byWidth, 1 - blend) * std::pow(byHeight, blend);
    }
    // On 1080x2400 the ratios are 2.4 and 3; Expand takes 2.4, which gives 450x1000 points.
    return match == ScreenMatch::Expand ? std::min(byWidth, byHeight) : std::max(byWidth, byHeight);
}

TAVRIK_REGISTER(CanvasScaler);

void CanvasScaler::Describe(Fields<CanvasScaler>& fields) {
    fields.Base<UiComponent>();
    fields.Add("settings", &CanvasScaler::settings);
}

void CanvasScaler::SetSettings(const ScaleSettings& newSettings) {
    settings = newSettings;
    GetRect().MarkLayoutDirty();
}

void CanvasScaler::OnEnable() {
    GetRect().MarkLayoutDirty();
}

void CanvasScaler::OnDisable() {
    GetRect().MarkLayoutDirty();
}

}  // namespace tavrik
