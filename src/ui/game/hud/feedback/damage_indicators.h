#pragma once

#include "engine/animation/curve.h"
#include "engine/scene/component.h"

namespace tavrik {

class CanvasGroup;
class ClipPlayer;

/// An arrow around the middle of the screen that points at where a hit came from, until its clip ends.
class DirectionalDamageIndicator : public Component {
public:
    static void Describe(Fields<DirectionalDamageIndicator>& fields);

    Vector3 lastKnowAttackerPos;

    void Setup(Vector3 attackerPosition);
    void Indicate();

private:
    void LateUpdate() override;
    void OnIndicatorEnd();

    Ref<ClipPlayer> animation;
};

/// Shows those arrows. Hits from nearly one direction share one.
class DirectionalDamageIndicatorController : public Component {
public:
    static void Describe(Fields<DirectionalDamageIndicatorController>& fields);

    void Indicate(Vector3 attackerPosition);

private:
    void OnDisable() override;
    Ref<DirectionalDamageIndicator> FindSimilar(Vector3 attackerPosition) const;

    float indicatorMergeAngleTolerance = 5;
    Ref<DirectionalDamageIndicator> directionalDamageIndicatorPrefab;
    std::vector<Ref<DirectionalDamageIndicator>> indicators;  ///< The inactive ones are free.
};

/// Reddens the screen's edges, beating, while the player has half their health or less.
class DamageVignette : public Component {
public:
    static void Describe(Fields<DamageVignette>& fields);

private:
    void Update() override;

    Ref<CanvasGroup> image;
    Ref<ClipPlayer> animation;
    Curve beatSpeedCurve;
};

}  // namespace tavrik
