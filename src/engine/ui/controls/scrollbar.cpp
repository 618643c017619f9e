/*
 * Keeps a handle in step with a scroll view and turns drags of it into offsets. Places and lengths
 * are shares of the bar, so the same sums serve both directions. LateUpdate derives the handle's
 * anchors from the view's offset and range, while a press notes where the handle was taken and
 * each drag works back from there to an offset.
 */
#include "engine/ui/controls/scrollbar.h"

#include <algorithm>

#include "engine/templates/fields.h"
#include "engine/ui/controls/scroll_view.h"

namespace tavrik {

TAVRIK_REGISTER(Scrollbar);

void Scrollbar::Describe(Fields<Scrollbar>& fields) {
    fields.Base<Control>();
    fields.Add("view", &Scrollbar::view);
    fields.Required("handle", &Scrollbar::handle);
    fields.Add("vertical", &Scrollbar::vertical);
    fields.Add("shortestHandle", &Scrollbar::shortestHandle);
}

void Scrollbar::OnWake() {
    Control::OnWake();
    if (!view) {
        view = GetComponentInParent<ScrollView>();
    }
}

// A viewport of 300 with a range of 900 gives 0.25. On a bar of 200 points, shortestHandle keeps
// the share from falling below 0.16.
float Scrollbar::HandleLength() const {
    const float visible = view->Viewport().Size()[Along()];
    const float shortest = shortestHandle / std::max(GetRect().Size()[Along()], shortestHandle);
    return std::max(visible / std::max(visible + view->Range()[Along()], 1.f), shortest);
}

float Scrollbar::HandleStart() const {
    return InverseLerp(0, view->Range()[Along()], view->Offset()[Along()]) * (1 - HandleLength());
}

float Scrollbar::PlaceOf(const PointerEvent& event) const {
    const Rect bar = GetRect().LocalRect();
    const Vector2 point = GetRect().ScreenToLocal(event.position).value_or(bar.Center());
    return vertical ? InverseLerp(bar.Max().y, bar.y, point.y) : InverseLerp(bar.x, bar.Max().x, point.x);
}

void Scrollbar::OnPointerDown(PointerEvent& event) {
    Control::OnPointerDown(event);
    if (view) {
        // A press beside the handle counts as one on its nearer edge.
        grabbedAt = Clamp(PlaceOf(event) - HandleStart(), 0, HandleLength());
    }
}

void Scrollbar::OnPotentialDrag(PointerEvent& event) {
    event.usesDragThreshold = false;
}

void Scrollbar::OnDrag(PointerEvent& event) {
    if (view && Takes(event)) {
        view->StopMovement();
        // With a handle length of 0.25 and grabbedAt at 0.075, a pointer at 0.6 gives 0.525 / 0.75
        // = 0.7 of the range.
        view->SetOffset(Along(),
                        InverseLerp(0, 1 - HandleLength(), PlaceOf(event) - grabbedAt) * view->Range()[Along()]);
    }
}

void Scrollbar::LateUpdate() {
    handle->sceneObject->SetActive(view && view->Range()[Along()] >= 1);
    if (handle->sceneObject->IsActiveSelf()) {
        const float start = HandleStart();
        const float end = start + HandleLength();
        // Anchors count from the bottom, so a handle over the top quarter spans 0.75 to 1.
        handle->SetAnchors(vertical ? Vector2{0, 1 - end} : Vector2{start, 0},
                           vertical ? Vector2{1, 1 - start} : Vector2{end, 1});
    }
}

}  // namespace tavrik
