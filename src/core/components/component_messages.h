#pragma once

#include "engine/scene/component.h"

namespace tavrik {

/// Offers the stages of its object's life as events that a template can bind.
class ComponentMessages : public Component {
public:
    static void Describe(Fields<ComponentMessages>& fields);

    Event<> onWake;
    Event<> onFirstFrame;
    Event<> onEnabled;
    Event<> onDisabled;
    Event<> onDestroyed;

private:
    void OnWake() override { onWake(); }
    void OnFirstFrame() override { onFirstFrame(); }
    void OnEnable() override { onEnabled(); }
    void OnDisable() override { onDisabled(); }
    void OnDestroy() override { onDestroyed(); }
};

}  // namespace tavrik
