#pragma once

#include "engine/math/quaternion.h"
#include "engine/ui/layout/line_layout.h"

namespace tavrik {

/// Shows its object only in the phone's edition, or only in Studio.
class PlatformSwitch : public Component {
public:
    static void Describe(Fields<PlatformSwitch>& fields);
    /// Every one there is, active or not.
    static void UpdateAllUIForPlatform();

    bool MobileUI = true;
    bool DesktopUI = true;

    /// One that has switched itself as it woke is left alone.
    virtual void UpdateForPlatform();

private:
    void OnWake() override;

    bool initialized = false;
};

/// Where a rectangle stands. Without one it stands for no change.
struct RectTransformValues {
    static void Describe(Fields<RectTransformValues>& fields);
    static RectTransformValues Of(UiRect& rect);

    Ref<UiRect> RectTransform;
    Rect PositionWidthHeight;  ///< The anchored position and the size delta.
    Vector2 AnchorMin;
    Vector2 AnchorMax = Vector2::One;
    Vector2 Pivot{0.5f, 0.5f};
    Quaternion Rotation;
    Vector3 Scale = Vector3::One;

    void Apply() const;
};

/// How a row or column places its children. Without one it stands for no change.
struct LayoutGroupValues {
    static void Describe(Fields<LayoutGroupValues>& fields);
    static LayoutGroupValues Of(LineLayout& group);

    Ref<LineLayout> LayoutGroup;
    Insets Padding;
    float Spacing = 0;
    Justify justify = Justify::Start;
    Align align = Align::Center;

    void Apply() const;
};

struct LayoutValues {
    static void Describe(Fields<LayoutValues>& fields);

    RectTransformValues rectTransformValues;
    LayoutGroupValues layoutGroupValues;
};

/// Also gives its object the edition's layout; a canvas gets the edition's scaling instead.
class PlatformUILayout : public PlatformSwitch {
public:
    static void Describe(Fields<PlatformUILayout>& fields);

    LayoutValues mobileLayoutValues;
    LayoutValues desktopLayoutValues;

    LayoutValues& CurrentlyActiveLayout();
    void UpdateForPlatform() override;
    /// Keeps the object's present layout as this edition's, and as the other's where that has none.
    void CopyLayout();
};

}  // namespace tavrik
