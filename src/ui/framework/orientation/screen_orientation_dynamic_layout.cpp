/*
 * Moves a shared set of elements between a portrait and a landscape layout group when
 * OrientationHandler reports a turn, showing one group and hiding the other. It listens only while
 * enabled. An update raises its event, switches the groups, and then points the scroll view at the
 * group in use. The derived class runs the same update first and then places a close button.
 */
#include "ui/framework/orientation/screen_orientation_dynamic_layout.h"

#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/scroll_view.h"
#include "ui/framework/orientation/orientation_handler.h"

namespace tavrik {

namespace {

bool IsSideways(std::optional<ScreenOrientation> orientation) {
    return orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
}

}  // namespace

TAVRIK_REGISTER(ScreenOrientationDynamicLayout);
TAVRIK_REGISTER(CollectionDynamicLayout);

void ScreenOrientationDynamicLayout::Describe(Fields<ScreenOrientationDynamicLayout>& fields) {
    fields.Required("portraitModeLayoutGroup", &ScreenOrientationDynamicLayout::portraitModeLayoutGroup);
    fields.Required("landscapeModeLayoutGroup", &ScreenOrientationDynamicLayout::landscapeModeLayoutGroup);
    fields.Add("contentTransformElements", &ScreenOrientationDynamicLayout::contentTransformElements);
    fields.Add("scrollRect", &ScreenOrientationDynamicLayout::scrollRect);
    fields.Add("onOrientationChangeEvent", &ScreenOrientationDynamicLayout::onOrientationChangeEvent);
}

void ScreenOrientationDynamicLayout::OnEnable() {
    OrientationHandler& handler = OrientationHandler::Instance();
    // UpdateUIOrientation is virtual, so for a derived class the event calls its override.
    handler.Changed.Add(this, &ScreenOrientationDynamicLayout::UpdateUIOrientation);
    // Turns made while the component was disabled were not heard, so it catches up here. The
    // orientation may still be empty, and then the groups stay as they are.
    UpdateUIOrientation(handler.CurrentOrientation);
}

void ScreenOrientationDynamicLayout::OnDisable() {
    OrientationHandler::Instance().Changed.RemoveAll(this);
}

void ScreenOrientationDynamicLayout::UpdateUIOrientation(std::optional<ScreenOrientation> orientation) {
    onOrientationChangeEvent();
    if (orientation) {
        const bool isSideways = IsSideways(orientation);
        const UiRect& group = *(isSideways ? landscapeModeLayoutGroup : portraitModeLayoutGroup);
        (isSideways ? portraitModeLayoutGroup : landscapeModeLayoutGroup)->sceneObject->SetActive(false);
        for (Transform* element : contentTransformElements) {
            if (element) {
                element->SetParent(group.transform, Keep::LocalPose);
            }
        }
        // Activated last, so that the group appears with its elements already inside.
        group.sceneObject->SetActive(true);
    }
    if (scrollRect) {
        // The group is chosen by the handler's CurrentOrientation, not by the argument. The
        // handler stores it before raising Changed, so the two agree for a reported turn.
        scrollRect->content = &GetCurrentContentTransform();
    }
}

// Without a known orientation this is the portrait group, since an empty optional equals neither
// landscape value.
UiRect& ScreenOrientationDynamicLayout::GetCurrentContentTransform() const {
    return *(IsSideways(OrientationHandler::Instance().CurrentOrientation) ? landscapeModeLayoutGroup
                                                                           : portraitModeLayoutGroup);
}

void CollectionDynamicLayout::Describe(Fields<CollectionDynamicLayout>& fields) {
    fields.Base<ScreenOrientationDynamicLayout>();
    fields.Add("CloseButtonPositionPortrait", &CollectionDynamicLayout::CloseButtonPositionPortrait);
    fields.Add("closeButton", &CollectionDynamicLayout::closeButton);
}

void CollectionDynamicLayout::UpdateUIOrientation(std::optional<ScreenOrientation> orientation) {
    ScreenOrientationDynamicLayout::UpdateUIOrientation(orientation);
    if (!closeButton) {
        return;
    }
    const bool isPortrait = orientation == ScreenOrientation::Portrait;
    closeButton->SetFloating(isPortrait);
    closeButton->transform->SetParent((isPortrait ? portraitModeLayoutGroup : landscapeModeLayoutGroup)->transform,
                                      Keep::LocalPose);
    // Only the upright button is placed here: anchored at (1, 1) and offset by -50 in x and 20 in
    // y, unless the template sets another position.
    if (isPortrait) {
        closeButton->SetAnchors(Vector2::One, Vector2::One);
        closeButton->SetAnchoredPosition(CloseButtonPositionPortrait);
    }
}

}  // namespace tavrik
