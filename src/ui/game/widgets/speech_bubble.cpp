/*
 * Keeps a text bubble over an object in the editor camera's view, growing, shrinking and shaking
 * it. Initialization must come first, as it notes the full size and shrinks the bubble to nothing.
 * Display and Hide then only set goals, the target and the size, and Update moves the bubble
 * towards them each frame.
 */
#include "ui/game/widgets/speech_bubble.h"

#include <cmath>

#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_anatomy.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/editor_camera.h"
#include "engine/render/camera.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {
namespace {

constexpr Vector3 BubbleLift{0, 20, 0};  ///< In pixels.
constexpr float BubbleFollowRate = 15;
constexpr float BubbleGrowRate = 40;
constexpr int SecondsBetweenShakes = 5;

}  // namespace

TAVRIK_REGISTER(SpeechBubble);

void SpeechBubble::Describe(Fields<SpeechBubble>& fields) {
    fields.Required("text", &SpeechBubble::text);
    fields.Required("nextArrow", &SpeechBubble::nextArrow);
    fields.Add("onClickOk", &SpeechBubble::onClickOk);
    fields.Method("ClickOk", &SpeechBubble::ClickOk);
}

void SpeechBubble::Initialization() {
    // Read before the scale is set to zero; a second call on a shrunken bubble would note that
    // size as the full one.
    startSize = transform->LocalScale();
    targetSize = Vector3::Zero;
    transform->SetLocalScale(targetSize);
    sceneObject->SetActive(true);
}

void SpeechBubble::Display(const std::string& message, bool showNextArrow, Transform* newTarget) {
    text->SetText(message);
    nextArrow->SetEnabled(showNextArrow);
    target = newTarget;
    targetSize = startSize;
    visible = true;
    // Jumps straight to the target, so that the bubble doesn't slide over from its last place.
    // Update then eases it up by the lift.
    if (const std::optional<Vector3> point = TargetPoint()) {
        transform->SetPosition(*point);
    }
}

void SpeechBubble::Hide() {
    target = nullptr;
    targetSize = Vector3::Zero;
    visible = false;
}

void SpeechBubble::ClickOk() {
    StopPulsate();
    onClickOk();
    Hide();
}

void SpeechBubble::StopPulsate() {
    pulsating = false;
    transform->SetLocalRotation({});
}

void SpeechBubble::Shake() {
    transform->Rotate(Quaternion::Euler({0, 0, 2 * static_cast<float>(std::sin(40 * Clock::Now()))}));
}

std::optional<Vector3> SpeechBubble::TargetPoint() const {
    if (!target || !Cameras::EditorCamera) {
        return std::nullopt;
    }
    const Ref<X_Asset> asset = target->GetComponent<X_Asset>();
    // The top centre of the asset's bounds where it has an anatomy, otherwise the object's own
    // position.
    const Vector3 top = asset && asset->Anatomy ? asset->Anatomy->GetUpperCenterBound() : target->Position();
    const Vector3 point = Cameras::EditorCamera->Camera->WorldToScreen(top);
    return Vector3{point.x, point.y, 0};
}

void SpeechBubble::Update() {
    const float frame = Clock::DeltaTime();
    if (const std::optional<Vector3> point = TargetPoint()) {
        // Covers a share of the remaining way each frame: at 60 frames a second 15/60, a quarter.
        transform->SetPosition(Lerp(transform->Position(), *point + BubbleLift, frame * BubbleFollowRate));
    } else {
        // Without a target or an editor camera the bubble shrinks away by itself.
        Hide();
    }
    transform->SetLocalScale(Lerp(transform->LocalScale(), targetSize, frame * BubbleGrowRate));
    if (pulsating) {
        // Shakes for one second in five: from 10 to 11 on the clock, then upright until 15.
        // Resetting the rotation clears what the shakes have added up.
        FloorToInt(Clock::Now()) % SecondsBetweenShakes == 0 ? Shake() : transform->SetLocalRotation({});
    }
}

}  // namespace tavrik
