/*
 * Decides which canvas governs an element, how canvases are ranked, and how points pass between a
 * canvas and the screen. The topmost canvas above an element is its root, and the root's space,
 * camera and scaler hold for the canvases below it. Enabled canvases enter a shared list in
 * OnEnable and leave it in OnDisable, and Sorted builds its result from that list. A WalkedCanvas
 * keeps the root at hand while it lives, which spares RootOf the climb to the top.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <utility>

#include "engine/object/immortal.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/walked_canvas.h"

namespace tavrik {
namespace {

struct EnabledCanvases {
    std::vector<Canvas*> list;
};

/// The sibling indices from the root down; they sort as the hierarchy does.
std::vector<int> PlaceInHierarchy(const Transform& transform) {
    // A parent at {0, 2} sorts before its child at {0, 2, 1}, and both before {0, 3}.
    std::vector<int> place = transform.Parent() ? PlaceInHierarchy(*transform.Parent()) : std::vector<int>();
    place.push_back(transform.SiblingIndex());
    return place;
}

const Camera* CameraOf(const Canvas& root) {
    return root.camera ? root.camera : Camera::Main();
}

thread_local const WalkedCanvas* innermostWalk = nullptr;

}  // namespace

WalkedCanvas::WalkedCanvas(const Canvas& canvas)
    : walked(canvas.transform), root(Canvas::RootOf(canvas)), outer(std::exchange(innermostWalk, this)) {}

WalkedCanvas::~WalkedCanvas() {
    // Walks on a thread have to end in the reverse of the order they began, as each puts back the
    // one it found.
    innermostWalk = outer;
}

Canvas* WalkedCanvas::KnownRootOf(const Transform* element) {
    const WalkedCanvas* walk = innermostWalk;
    if (!walk) {
        return nullptr;
    }
    // The known root holds only for the walked canvas and what is below it. For other elements
    // this gives null, and RootOf climbs by itself.
    for (const Transform* at = element; at; at = at->Parent()) {
        if (at == walk->walked) {
            return walk->root;
        }
    }
    return nullptr;
}

TAVRIK_REGISTER(Canvas);

void Canvas::Describe(Fields<Canvas>& fields) {
    fields.Base<UiComponent>();
    fields.Add("space", &Canvas::space);
    fields.Add("sortOrder", &Canvas::sortOrder);
    fields.Add("overridesSorting", &Canvas::overridesSorting);
    fields.Add("receivesPointer", &Canvas::receivesPointer);
    fields.Add("drawsOverWorld", &Canvas::drawsOverWorld);
    fields.Add("camera", &Canvas::camera);
}

Canvas* Canvas::RootOf(const SceneElement& element) {
    if (Canvas* known = WalkedCanvas::KnownRootOf(element.transform)) {
        return known;
    }
    Canvas* root = nullptr;
    // Does not stop at the first canvas, since the last one found on the way up is the root.
    for (const Transform* at = element.transform; at; at = at->Parent()) {
        Canvas* canvas = at->GetComponent<Canvas>();
        root = canvas ? canvas : root;
    }
    return root;
}

std::vector<Canvas*> Canvas::Sorted() {
    struct Entry {
        std::tuple<bool, int, std::vector<int>, int> rank;
        Canvas* canvas;
    };
    std::vector<Entry> entries;
    for (Canvas* canvas : Immortal<EnabledCanvases>().list) {
        if (canvas->overridesSorting || canvas->IsRoot()) {
            const bool isOnScreen = canvas->Space() == CanvasSpace::Screen;
            const auto place = isOnScreen ? PlaceInHierarchy(*canvas->transform) : std::vector<int>();
            // World canvases come first, as false sorts before true; then the lower sortOrder,
            // then the place. In the world the place is empty, so the instance id settles equal
            // sortOrders.
            entries.push_back({{isOnScreen, canvas->sortOrder, place, canvas->InstanceId()}, canvas});
        }
    }
    std::ranges::sort(entries, {}, &Entry::rank);
    std::vector<Canvas*> canvases;
    for (const Entry& entry : entries) {
        canvases.push_back(entry.canvas);
    }
    return canvases;
}

CanvasSpace Canvas::Space() const {
    return RootOf(*this)->space;
}

void Canvas::SetSpace(CanvasSpace newSpace) {
    space = newSpace;
    OnParentChanged();
}

float Canvas::ScaleFactor() const {
    const Canvas& root = *RootOf(*this);
    const CanvasScaler* scaler = root.GetComponent<CanvasScaler>();
    const bool isScaled = root.space == CanvasSpace::Screen && scaler && scaler->IsEnabled();
    return isScaled ? scaler->Settings().FactorFor(Screen::Size()) : 1;
}

std::optional<Vector2> Canvas::WorldToScreen(Vector3 point) const {
    if (Space() == CanvasSpace::Screen) {
        return point.XY();
    }
    const Camera* viewer = CameraOf(*RootOf(*this));
    const Vector3 projected = viewer ? viewer->WorldToScreen(point) : Vector3::Zero;
    // A point behind the camera has no place on the screen. Without a camera, the zero vector
    // fails the same test.
    return projected.z > 0 ? std::optional(projected.XY()) : std::nullopt;
}

Ray Canvas::ScreenRay(Vector2 screenPoint) const {
    const Camera* viewer = Space() == CanvasSpace::World ? CameraOf(*RootOf(*this)) : nullptr;
    return viewer ? viewer->ScreenRay(screenPoint) : Ray{{screenPoint.x, screenPoint.y, -1}};
}

void Canvas::OnEnable() {
    Immortal<EnabledCanvases>().list.push_back(this);
    OnParentChanged();
}

void Canvas::OnDisable() {
    std::erase(Immortal<EnabledCanvases>().list, this);
}

void Canvas::OnParentChanged() {
    const bool coversScreen = IsRoot() && space == CanvasSpace::Screen;
    // Stores the new state and compares it with the old in one step, so the rest runs only on a
    // change.
    if (std::exchange(coveredScreen, coversScreen) == coversScreen) {
        return;
    }
    if (!coversScreen) {
        // Its pose was the screen's, which means nothing where it is now.
        transform->SetLocalScale(Vector3::One);
        GetRect().SetAnchoredPosition(Vector2::Zero);
    }
    GetRect().MarkLayoutDirty();
}

}  // namespace tavrik
