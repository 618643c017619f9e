/*
 * Claims `Instance` for the first canvas that wakes; a later one destroys its own scene object and
 * never subscribes to resizes. Listeners therefore register only after that first wake, and each
 * resize of the rect reaches them through NotifyListeners.
 */
#include "ui/framework/layouts/tavrik_canvas.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(TavrikCanvas);

void TavrikCanvas::OnWake() {
    if (Instance) {
        Destroy(sceneObject);
        return;
    }
    Instance = this;
    GetRect().resized.Add(this, &TavrikCanvas::NotifyListeners);
}

void TavrikCanvas::Register(Ref<INotifyable> listener) {
    if (!Instance) {
        throw std::logic_error("Canvas doesn't exist yet");
    }
    // Registering the same listener twice neither adds it nor notifies it again.
    if (std::find(Instance->listeners.begin(), Instance->listeners.end(), listener) == Instance->listeners.end()) {
        Instance->listeners.push_back(listener);
        listener->Notify();
    }
}

void TavrikCanvas::NotifyListeners() {
    // The loop runs over a copy, so a listener that registers another one from its Notify cannot
    // invalidate it.
    for (INotifyable* listener : std::vector(listeners)) {
        if (listener) {
            listener->Notify();
        }
    }
}

}  // namespace tavrik
