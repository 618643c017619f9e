#pragma once

#include <vector>

#include "engine/ui/layout/ui_rect.h"

namespace tavrik {

struct INotifyable {
    virtual void Notify() = 0;
};

/// The scene's one canvas that tells its listeners when its size changes.
class TavrikCanvas : public UiComponent {
public:
    static inline Ref<TavrikCanvas> Instance;

    /// A new listener is notified at once. Throws while there is no such canvas.
    static void Register(Ref<INotifyable> listener);

private:
    void OnWake() override;
    void NotifyListeners();

    std::vector<Ref<INotifyable>> listeners;
};

}  // namespace tavrik
