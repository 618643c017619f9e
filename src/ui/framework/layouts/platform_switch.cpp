/*
 * Shows or hides objects by edition, and gives those with stored layouts the one for the running
 * edition. UpdateAllUIForPlatform calls UpdateForPlatform on each switch; the base sets the active
 * state, and PlatformUILayout then applies canvas settings or its stored values. CopyLayout goes
 * the other way and reads the object's present rectangle and line layout into those values. Of and
 * Apply are the two halves of that exchange, so a value added to one belongs in the other too.
 */
#include "ui/framework/layouts/platform_switch.h"

#include "core/config/edition.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas_scaler.h"
#include "ui/framework/ui_manager.h"

namespace tavrik {

TAVRIK_REGISTER(PlatformSwitch);
TAVRIK_REGISTER(PlatformUILayout);

void PlatformSwitch::Describe(Fields<PlatformSwitch>& fields) {
    fields.Add("MobileUI", &PlatformSwitch::MobileUI);
    fields.Add("DesktopUI", &PlatformSwitch::DesktopUI);
}

void PlatformSwitch::UpdateAllUIForPlatform() {
    // Inactive ones are included, as an object that is hidden must be found to be shown again.
    for (const Ref<PlatformSwitch>& one : FindComponents<PlatformSwitch>(Include::Inactive)) {
        one->UpdateForPlatform();
    }
}

void PlatformSwitch::OnWake() {
    // Only a switch that is off for the phone acts by itself on waking. The call is virtual, so a
    // PlatformUILayout applies its layout here as well.
    if (!MobileUI) {
        UpdateForPlatform();
        // Set after the call, because UpdateForPlatform leaves the active state alone once this is
        // true.
        initialized = true;
    }
}

void PlatformSwitch::UpdateForPlatform() {
    if (!initialized) {
        // With MobileUI on and DesktopUI off, the object is hidden in Studio and shown elsewhere.
        sceneObject->SetActive(TavrikProduct::IsStudio() ? DesktopUI : MobileUI);
    }
}

void RectTransformValues::Describe(Fields<RectTransformValues>& fields) {
    fields.Add("RectTransform", &RectTransformValues::RectTransform);
    fields.Add("PositionWidthHeight", &RectTransformValues::PositionWidthHeight);
    fields.Add("AnchorMin", &RectTransformValues::AnchorMin);
    fields.Add("AnchorMax", &RectTransformValues::AnchorMax);
    fields.Add("Pivot", &RectTransformValues::Pivot);
    fields.Add("Rotation", &RectTransformValues::Rotation);
    fields.Add("Scale", &RectTransformValues::Scale);
}

RectTransformValues RectTransformValues::Of(UiRect& rect) {
    const Vector2 position = rect.AnchoredPosition(), size = rect.SizeDelta();
    // The values go in by position, so their order must match that of the fields in the struct.
    return {&rect,
            {position.x, position.y, size.x, size.y},
            rect.AnchorMin(),
            rect.AnchorMax(),
            rect.Pivot(),
            rect.transform->Rotation(),
            rect.transform->LocalScale()};
}

void RectTransformValues::Apply() const {
    if (!RectTransform) {
        return;
    }
    RectTransform->SetAnchors(AnchorMin, AnchorMax);
    RectTransform->SetPivot(Pivot);
    // Unpacks what Of has packed: the rectangle's size is the size delta, and its corner is the
    // anchored position.
    RectTransform->SetSizeDelta(PositionWidthHeight.Size());
    RectTransform->SetAnchoredPosition(PositionWidthHeight.Min());
    RectTransform->transform->SetRotation(Rotation);
    RectTransform->transform->SetLocalScale(Scale);
}

void LayoutGroupValues::Describe(Fields<LayoutGroupValues>& fields) {
    fields.Add("LayoutGroup", &LayoutGroupValues::LayoutGroup);
    fields.Add("Padding", &LayoutGroupValues::Padding);
    fields.Add("Spacing", &LayoutGroupValues::Spacing);
    fields.Add("justify", &LayoutGroupValues::justify);
    fields.Add("align", &LayoutGroupValues::align);
}

LayoutGroupValues LayoutGroupValues::Of(LineLayout& group) {
    return {&group, group.Padding(), group.Spacing(), group.GetJustify(), group.GetAlign()};
}

void LayoutGroupValues::Apply() const {
    if (LayoutGroup) {
        LayoutGroup->SetPadding(Padding);
        LayoutGroup->SetSpacing(Spacing);
        LayoutGroup->SetJustify(justify);
        LayoutGroup->SetAlign(align);
    }
}

void LayoutValues::Describe(Fields<LayoutValues>& fields) {
    fields.Add("rectTransformValues", &LayoutValues::rectTransformValues);
    fields.Add("layoutGroupValues", &LayoutValues::layoutGroupValues);
}

void PlatformUILayout::Describe(Fields<PlatformUILayout>& fields) {
    fields.Base<PlatformSwitch>();
    fields.Add("mobileLayoutValues", &PlatformUILayout::mobileLayoutValues);
    fields.Add("desktopLayoutValues", &PlatformUILayout::desktopLayoutValues);
}

LayoutValues& PlatformUILayout::CurrentlyActiveLayout() {
    return TavrikProduct::IsStudio() ? desktopLayoutValues : mobileLayoutValues;
}

void PlatformUILayout::UpdateForPlatform() {
    // The active state comes first, since an object hidden by it needs no layout. A switch that
    // has already switched itself skips only this part and still gets its layout below.
    PlatformSwitch::UpdateForPlatform();
    if (!sceneObject->IsActiveSelf()) {
        return;
    }
    // An object with a canvas scaler takes its settings from the UI manager, and its stored values
    // are not applied.
    if (const Ref<CanvasScaler> scaler = GetComponent<CanvasScaler>()) {
        scaler->SetSettings(UiManager::Instance()->ActiveCanvasSettings());
        return;
    }
    CurrentlyActiveLayout().rectTransformValues.Apply();
    CurrentlyActiveLayout().layoutGroupValues.Apply();
}

void PlatformUILayout::CopyLayout() {
    const Ref<UiRect> rect = GetComponent<UiRect>();
    const Ref<LineLayout> group = GetComponent<LineLayout>();
    for (LayoutValues* values : {&mobileLayoutValues, &desktopLayoutValues}) {
        // The running edition's values are overwritten on each call, the other's only while they
        // have no reference. In Studio a second call renews the desktop values and keeps the
        // mobile ones.
        const bool isCurrent = values == &CurrentlyActiveLayout();
        if (rect && (isCurrent || !values->rectTransformValues.RectTransform)) {
            values->rectTransformValues = RectTransformValues::Of(*rect);
        }
        // Judged apart from the rectangle, so an edition may have one kind of value and still lack
        // the other.
        if (group && (isCurrent || !values->layoutGroupValues.LayoutGroup)) {
            values->layoutGroupValues = LayoutGroupValues::Of(*group);
        }
    }
}

}  // namespace tavrik
