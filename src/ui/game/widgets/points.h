#pragma once

#include "ui/framework/widgets/new_ui_canvas_group.h"

namespace tavrik {

class TextLabel;

/// Points gained or lost, large in the middle of the screen for a moment.
class PoinzBig : public NewUICanvasGroup {
public:
    static void Describe(Fields<PoinzBig>& fields);

    Event<> onHidden;

    void DoPoinzBig(int points);
    void ShowNotification(float minScale, float maxScale);

private:
    Task<> ShowRoutine();
    void OnFadedOut();

    Ref<TextLabel> amount;
    TaskHandle showing;
    TaskHandle growing;
};

/// Points that float up from the asset that gave them.
class PoinzSmall : public NewUICanvasGroup {
public:
    static void Describe(Fields<PoinzSmall>& fields);

    Event<PoinzSmall*> onRemoved;  ///< It is free to be shown again.

    void DoPoinzSmall(int points, Transform* target);
    void ShowNotification(Transform* target, float minScale, float maxScale);
    void Remove();

private:
    Task<> FloatRoutine(Ref<Transform> target);

    Ref<TextLabel> amount;
    TaskHandle floating;
    TaskHandle growing;
};

}  // namespace tavrik
