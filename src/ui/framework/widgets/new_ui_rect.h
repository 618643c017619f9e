#pragma once

#include "engine/ui/layout/ui_rect.h"

namespace tavrik {

class Canvas;

/// The first link of the chain of widgets that the HUD and the editor are made of: something to show and to hide.
class NewUIRect : public UiComponent {
public:
    static void Describe(Fields<NewUIRect>& fields);

    virtual void Show();
    /// A widget with a canvas of its own only switches that off, and stays active.
    virtual void Hide();
    virtual void ToggleShown();
    bool IsShown() const;
    Ref<Canvas> GetCanvas() const;

protected:
    /// For subclasses, which need not call their base's.
    virtual void OnAwake() {}
    virtual void OnStart() {}

    void OnWake() override { OnAwake(); }
    void OnFirstFrame() override { OnStart(); }

private:
    bool WarnIfGone() const;
};

}  // namespace tavrik
