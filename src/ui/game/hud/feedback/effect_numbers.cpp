/*
 * Pops up short texts over assets from a pool of fixed size. The static ShowEffectNumber goes
 * through the one registered instance, which picks a free number or, for rapid damage to one
 * asset, the number already showing there. That number sets its text, colour and clip from a
 * table, follows its asset on screen, and goes back to the pool by deactivating itself when the
 * clip stops.
 */
#include "ui/game/hud/feedback/effect_numbers.h"

#include <algorithm>
#include "engine/templates/fields.h"

#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_anatomy.h"
#include "catalogue/localization/main_localization_service.h"
#include "controls/cameras/cameras.h"
#include "engine/animation/clip_player.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/tasks/clock.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

namespace {

struct EffectLook {
    const char* text;
    const char* color;
    EffectNumberTypes clip;
    bool isLarge = false;
};

// The table is indexed by the enum's value, so its rows must follow the order of
// EffectNumberTypes, and a new type needs a row at the same place. HeadshotDamage, for instance,
// has value 9 and gets the tenth row: the bare amount in the critical colour, with the clip of
// DamageCritical.
const EffectLook& LookOf(EffectNumberTypes type) {
    using enum EffectNumberTypes;
    constexpr const char *normal = "#ffffff", *critical = "#ffc000", *negative = "#cc2020", *positive = "#00dd00";
    static const EffectLook looks[] = {{"{0}", normal, DamageNormal},
                                       {"{0}", normal, DamageCritical},
                                       {"-{0}", negative, DamageSelf},
                                       {"-{0}", negative, SelfDie, true},
                                       {"Boom!", negative, ExplodeDie},
                                       {"+{0}", positive, Heal},
                                       {"+{0}", normal, Poinz},
                                       {"Saved!", normal, Savepoint},
                                       {"Headshot!", normal, DamageNormal},
                                       {"{0}", critical, DamageCritical},
                                       {"{0}", normal, None}};
    return looks[static_cast<int>(type)];
}

}  // namespace

TAVRIK_REGISTER(EffectNumber);

void EffectNumber::Describe(Fields<EffectNumber>& fields) {
    fields.Required("numberText", &EffectNumber::numberText);
    fields.Required("anim", &EffectNumber::anim);
}

void EffectNumber::Show(EffectNumberTypes type, X_Asset& asset, float amount) {
    constexpr float RandomPosXRange = 2.5f;
    constexpr float RandomPosYRange = 0.2f;
    // Has to be read before the object is activated: an active number adds to its sum, an inactive
    // one starts from 0 and forgets its last use.
    currentAmount = (sceneObject->IsActiveSelf() ? currentAmount : 0) + amount;
    sceneObject->SetActive(true);
    appliedTo = &asset;
    point = asset.Anatomy ? asset.Anatomy->GetUpperCenterBound() : asset.transform->Position();
    point += {Random::Range(-RandomPosXRange, RandomPosXRange), Random::Value() - RandomPosYRange, 0};
    Positioning();

    const EffectLook& look = LookOf(type);
    // The sum is kept with its fraction and rounded down just for display, so two hits of 2.7 read
    // 5, not 4. Texts without a placeholder, such as Savepoint's, ignore the amount.
    const std::string text = Format(look.text, FloorToInt(currentAmount));
    numberText->SetText(
        Format(look.isLarge ? "<size=150%><color={0}>{1}</color></size>" : "<color={0}>{1}</color>", look.color, text));
    // The clip's name is built from the enumerator, as in EffectNumberAppearDamageNormal. Renaming
    // an enumerator that the table uses as a clip means renaming the clip too.
    anim->Play("EffectNumberAppear" + EnumName(look.clip));
}

void EffectNumber::LateUpdate() {
    Positioning();
    if (!anim->IsPlaying()) {
        sceneObject->SetActive(false);
    }
}

void EffectNumber::Positioning() {
    if (!Cameras::ActiveCamera) {
        return;
    }
    if (appliedTo && appliedTo->Anatomy && appliedTo->sceneObject->IsActiveInHierarchy()) {
        const Vector3 top = appliedTo->Anatomy->GetUpperCenterBound();
        // Over the current player the number sticks to the top of the asset, which replaces the
        // random offset from Show. Over others it keeps its x and y and follows in z alone. Once
        // the asset is gone or inactive, the last point stays.
        point = appliedTo->IsCurrentPlayerAsset() ? top : point.WithZ(top.z);
    }
    const Vector3 onScreen = pointOnScreen(Cameras::ActiveCamera->WorldToScreen(point));
    // A point behind the camera still projects onto the screen, so the label is switched off
    // there. The object stays active and its clip runs on.
    numberText->SetEnabled(onScreen.z > 0);
    transform->SetPosition(onScreen.WithZ(0));
}

TAVRIK_REGISTER(EffectNumbers);

void EffectNumbers::Describe(Fields<EffectNumbers>& fields) {
    fields.Required("numberTemplate", &EffectNumbers::numberTemplate);
    fields.Add("poolSize", &EffectNumbers::poolSize);
}

void EffectNumbers::OnWake() {
    instance = this;
    // The numbers are made up front and inactive, which marks them as free. No more are added
    // later.
    for (int count = 0; count < poolSize; ++count) {
        effectNumbers.push_back(Instantiate(numberTemplate, {.parent = transform, .active = false}));
    }
}

void EffectNumbers::ShowEffectNumber(EffectNumberTypes type, X_Asset* asset, float amount, bool) {
    // Callers may pass a null asset or call before an instance exists; the request is then
    // dropped.
    if (!instance || !instance->IsActiveAndEnabled() || !asset || (type == EffectNumberTypes::Poinz && amount <= 0)) {
        return;
    }
    const Ref<EffectNumber> number = instance->NumberFor(type, *asset);
    if (!number) {
        return;
    }
    number->Show(type, *asset, amount);
    // Remembered so that NumberFor can send the next pellet to the same number. Each such hit
    // renews the time, so a run of hits merges for as long as the gaps between them stay under the
    // limit.
    if (type == EffectNumberTypes::DamageNormal || type == EffectNumberTypes::HeadshotDamage) {
        instance->lastEffectNumber = number;
        instance->lastAttachedAsset = asset;
        instance->lastDamageTime = Clock::Now();
    }
}

Ref<EffectNumber> EffectNumbers::NumberFor(EffectNumberTypes type, const X_Asset& asset) const {
    // The pellets of one shot add up.
    constexpr double SameHitSeconds = 0.01;
    // Two DamageNormal hits of 10 and 12 on one asset, 0.005 seconds apart, share a number that
    // reads 22. Other types take a number of their own.
    if (type == EffectNumberTypes::DamageNormal && lastAttachedAsset == &asset &&
        Clock::Now() - lastDamageTime < SameHitSeconds) {
        return lastEffectNumber;
    }
    const auto free =
        std::ranges::find_if(effectNumbers, [](const auto& number) { return !number->sceneObject->IsActiveSelf(); });
    return free == effectNumbers.end() ? nullptr : *free;
}

}  // namespace tavrik
