#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace tavrik {

class Image;
class Toggle;

/// The inventory's button, which swaps its colours while the inventory is open.
class InventoryToggle : public Component {
public:
    static void Describe(Fields<InventoryToggle>& fields);

    Color HighlightColor = Color::White;
    Color DefaultColor = Color::From({14, 13, 24});
    Ref<Image> Icon;
    Ref<Image> Background;
    Ref<tavrik::Toggle> Toggle;

    void SetColor(Color color);

private:
    void OnFirstFrame() override;
    void OnValueChanged(bool isOn);
};

/// The badge on the inventory's button, which pulses when an item arrives.
class InventoryNotificationHandler : public Component {
public:
    static void Describe(Fields<InventoryNotificationHandler>& fields);

    void ShowNotification();
    void HideNotification();

private:
    Task<> Pulse();

    Ref<SceneObject> notificationTarget;
    float timeToLerp = 0.25f;
    TaskHandle pulse;
};

}  // namespace tavrik
