/*
 * Checks at each update whether the object's position, a single point and not its bounds, is seen
 * by the camera.
 */
#include "core/components/visibility_info.h"

#include "core/geometry/camera_utils.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(VisibilityInfo);

void VisibilityInfo::Describe(Fields<VisibilityInfo>& fields) {
    fields.Add("visibleEvent", &VisibilityInfo::visibleEvent);
    fields.Add("invisibleEvent", &VisibilityInfo::invisibleEvent);
}

void VisibilityInfo::Update() {
    const bool isVisible = Util::IsPointSeenByCamera(transform->Position());
    // An empty optional equals neither true nor false, so the first update raises an event.
    if (std::exchange(wasVisible, isVisible) != isVisible) {
        (isVisible ? visibleEvent : invisibleEvent)();
    }
}

}  // namespace tavrik
