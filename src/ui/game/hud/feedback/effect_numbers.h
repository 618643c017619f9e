#pragma once

#include "engine/render/in_step_with_picture.h"
#include "engine/scene/component.h"

namespace tavrik {

class ClipPlayer;
class TextLabel;
class X_Asset;

enum class EffectNumberTypes {
    DamageNormal,
    DamageCritical,
    DamageSelf,
    SelfDie,
    ExplodeDie,
    Heal,
    Poinz,
    Savepoint,
    Headshot,
    HeadshotDamage,
    None
};

/// A short text that pops up over an asset, and deactivates itself when its clip ends.
class EffectNumber : public Component {
public:
    static void Describe(Fields<EffectNumber>& fields);

    /// One that is showing already adds the amount to its own.
    void Show(EffectNumberTypes type, X_Asset& asset, float amount);

private:
    void LateUpdate() override;
    void Positioning();

    Ref<TextLabel> numberText;
    Ref<ClipPlayer> anim;
    Ref<X_Asset> appliedTo;
    Vector3 point;
    InStepWithPicture<Vector3> pointOnScreen;
    float currentAmount = 0;
};

/// The pool of those. When all are showing, further ones are dropped.
class EffectNumbers : public Component {
public:
    static void Describe(Fields<EffectNumbers>& fields);

    static void ShowEffectNumber(EffectNumberTypes type, X_Asset* asset, float amount, bool isDead = false);

private:
    void OnWake() override;
    Ref<EffectNumber> NumberFor(EffectNumberTypes type, const X_Asset& asset) const;

    static inline Ref<EffectNumbers> instance;

    Ref<EffectNumber> numberTemplate;
    int poolSize = 16;
    std::vector<Ref<EffectNumber>> effectNumbers;
    Ref<EffectNumber> lastEffectNumber;
    Ref<X_Asset> lastAttachedAsset;
    double lastDamageTime = 0;
};

}  // namespace tavrik
