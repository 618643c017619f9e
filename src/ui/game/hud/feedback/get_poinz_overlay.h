#pragma once

#include "ui/framework/widgets/new_ui_canvas_group.h"

namespace tavrik {

class PoinzBig;
class PoinzSmall;
class TextLabel;

/// Shows the points that were just gained.
class GetPoinzOverlay : public Panel {
public:
    static void Describe(Fields<GetPoinzOverlay>& fields);

    static void OnSubStateChange();

    void Initialization();
    void ShowAddedPoinzBig(int points);
    void ShowAddedPoinzSmall(int points, Transform* target);
    void PoinzSmallToPool(PoinzSmall* popup);
    Task<> ShowAddedPoinzroutine();

private:
    static inline Ref<GetPoinzOverlay> instance;

    Ref<PoinzBig> poinzBig;
    Ref<PoinzSmall> poinzSmallPrefab;
    std::vector<Ref<PoinzSmall>> poinzSmallPool;
};

/// A number that counts to its target one by one, and pops out when it arrives.
class AnimatedCounter : public Component {
public:
    static void Describe(Fields<AnimatedCounter>& fields);

    void CountTo(int target);
    void SetCounterValue(int value);
    void DoPopout();

private:
    Task<> Count(int target);
    Task<> Popout();

    Ref<TextLabel> valueLabel;
    float counterSpeed = 30;  ///< Steps to a second.
    int currentValue = 0;
    TaskHandle counterRoutine;
    TaskHandle popoutRoutine;
};

class CoinzCounterOverlay : public Component {
public:
    static void Describe(Fields<CoinzCounterOverlay>& fields);

    Ref<AnimatedCounter> counter;
};

}  // namespace tavrik
