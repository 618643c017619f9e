#pragma once

#include "assets/gameplay/characters/x_ability.h"

namespace tavrik {

class TrailRenderer;
enum class Detection;

/// A short, fast move with a trail. Only the owner moves the asset; the other clients show the trail.
class X_Ability_Dash : public X_Ability {
public:
    static void Describe(Fields<X_Ability_Dash>& fields);

    ~X_Ability_Dash() override;

    float maxDistance = 5;
    Ref<SceneObject> TrailRendererTemplate;

    std::shared_ptr<X_Ability> Copy() const override;
    void StartAbility(Vector2 movementInput) override;
    void EndAbility() override;
    void FixedUpdateMe() override;

private:
    bool IsMine() const;
    void ShowTrail();
    void DashMove();
    void ClampVeloAfterDash();

    Ref<TrailRenderer> trail;  ///< Made at the first dash, since most characters never do.
    Vector3 dashDirection;
    Vector2 startPosition;
    Detection detectionBefore{};
    int brakingSteps = 0;  ///< Left after a dash.
};

}  // namespace tavrik
