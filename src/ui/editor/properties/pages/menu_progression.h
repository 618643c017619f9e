#pragma once

#include "engine/scene/component.h"

namespace tavrik {

class SlidingToggle;
class X_Progression;

/// The page that lets a character grow with the points it earns.
class MenuProgression : public Component {
public:
    static void Describe(Fields<MenuProgression>& fields);

    /// The selected character's, or null.
    static X_Progression* GetCurrentProgression();

    /// Sets its widgets up, if it shows.
    void UpdateMenu();

private:
    void OnEnable() override { UpdateMenu(); }
    void SetAsEnable();

    Ref<SceneObject> disabledElement;  ///< Shown in place of the widgets while it is off.
    Ref<SlidingToggle> enableToggle;
};

}  // namespace tavrik
