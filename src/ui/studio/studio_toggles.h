#pragma once

#include <string>
#include <vector>

#include "engine/object/event.h"
#include "engine/scene/component.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/sprite.h"

namespace tavrik {

class Button;
class Image;
class TextLabel;
class UiRect;

/// Studio's toggle that may show a window while it is on, and passes its state on.
class TavrikStudioToggleButton : public Component {
public:
    static void Describe(Fields<TavrikStudioToggleButton>& fields);

    Ref<Toggle> toggle;
    bool opensWindow = false;
    Ref<SceneObject> windowToOpen;
    Ref<UiRect> rootSceneObjectLayoutRebuild;
    Event<bool> onToggleValueChanged;

    Ref<Toggle> GetToggle() const { return toggle; }

protected:
    void OnFirstFrame() override;
    virtual void OnToggleValueChanged(bool isOn);
    void OnDestroy() override;
};

/// Keeps at most one of Studio's toggles on, and can turn them all off on a click beside every window.
class TavrikStudioToggleGroup : public ToggleGroup {
public:
    static void Describe(Fields<TavrikStudioToggleGroup>& fields);

    bool disableOnClickOff = false;
    /// Left on by a click beside the windows.
    std::vector<Ref<TavrikStudioToggleButton>> excludedToggles;

    void SetAllTogglesToFalse(bool overrideExceptions);
    static bool IsExcluded(const Toggle* toggle, const std::vector<Ref<TavrikStudioToggleButton>>& togglesToCompare);

private:
    void Update() override;
};

/// A button whose text and icon show an on or off state, which each click flips.
class ToggleText : public Component {
public:
    static void Describe(Fields<ToggleText>& fields);

    Ref<Button> button;
    Ref<TextLabel> textLabel;
    Ref<Image> icon;
    bool startsOn = true;
    std::string localizationKeyOn;
    std::string localizationKeyOff;
    Sprite onSprite;
    Sprite offSprite;
    bool currentState = true;

    void ToggleState();
    void UpdateOnStateChange();
    void OnButtonClick() { ToggleState(); }

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
};

}  // namespace tavrik
