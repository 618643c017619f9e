/*
 * Ties the toggle, the picture and the loading icon of the lobby control together with two pieces
 * of state: a lock for a pending switch, and the picture last loaded, which spares loading it
 * again.
 */
#pragma once

#include "engine/scene/component.h"

namespace tavrik {

class Image;
class SlidingToggle;

/// The lobby's switch between the user's avatar and the game's character.
class AvatarToggleButton : public Component {
public:
    static void Describe(Fields<AvatarToggleButton>& fields);

    void RefreshVisibility();
    void PressedToggleAvatar();
    void SetToggleVisual(bool on);

private:
    void OnEnable() override;
    void OnDisable() override;

    void SetWaiting(bool waiting);
    Task<> WaitForSwitch();
    Task<> LoadIcon();

    Ref<SlidingToggle> slidingToggle;
    Ref<Image> avatarIcon;
    Ref<SceneObject> loadingIcon;
    bool waitingForSwitch = false;
    std::string shownPicture;
};

}  // namespace tavrik
