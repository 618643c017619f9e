/*
 * Shows points won or lost, either large for a moment or small and floating over a target in the
 * world. Both kinds write the label, then run two tasks side by side: one scales the text with a
 * bounce, the other times the showing and ends in a fade out. Showing again stops both tasks
 * first, so one object can be used over and over. Listeners learn of the end through onHidden or
 * onRemoved.
 */
#include "ui/game/widgets/points.h"

#include <cstdlib>

#include "controls/cameras/cameras.h"
#include "engine/animation/tween.h"
#include "engine/io/format.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/text/text_label.h"
#include "ui/framework/bounce_ease.h"
#include "ui/game/gui.h"

namespace tavrik {
namespace {

constexpr float PointsBounceSeconds = 1.f / 3;
constexpr float BigPointsSeconds = 0.25f;
constexpr float SmallPointsSeconds = 1;
constexpr float SmallPointsRise = 30;  ///< Pixels a second.

void WritePoints(TextLabel& label, int points) {
    label.color = points >= 1 ? Color::White : Color{1, 0, 0};
    // The sign is written apart from the number, hence the absolute value: 25 gives a white "+25",
    // -10 a red "-10".
    label.SetText(Format("{0}{1}", points >= 1 ? '+' : '-', std::abs(points)));
}

/// `share` is how much of the bounce plays before the text snaps to its size.
Task<> GrowPoints(Ref<Transform> text, float minScale, float maxScale, float share) {
    // The share shortens the time and the curve alike, so the pace stays the same: 0.5 plays the
    // first half of the bounce in a sixth of a second.
    return Tween(text, {.seconds = PointsBounceSeconds * share, .ease = Ease::Linear}, [=](float t) {
        // Unclamped, so that a bounce beyond 1 can carry the text past its final size.
        const float bounce = LerpUnclamped(minScale, maxScale, BounceEase(t * share));
        text->SetLocalScale(Vector3::One * (t < 1 ? bounce * bounce : maxScale));
    });
}

}  // namespace

TAVRIK_REGISTER(PoinzBig);
TAVRIK_REGISTER(PoinzSmall);

void PoinzBig::Describe(Fields<PoinzBig>& fields) {
    fields.Base<NewUICanvasGroup>();
    fields.Required("amount", &PoinzBig::amount);
}

void PoinzBig::DoPoinzBig(int points) {
    WritePoints(*amount, points);
    ShowNotification(0, 1);
}

void PoinzBig::ShowNotification(float minScale, float maxScale) {
    showing.Stop();
    growing.Stop();
    showing = ShowRoutine();
    growing = GrowPoints(amount->transform, minScale, maxScale, 1);
}

Task<> PoinzBig::ShowRoutine() {
    FadeIn();
    co_await Seconds(BigPointsSeconds);
    // Set just before the fade out it belongs to; OnFadedOut passes the news on as onHidden.
    callback = {this, &PoinzBig::OnFadedOut};
    FadeOut();
}

void PoinzBig::OnFadedOut() {
    onHidden();
}

void PoinzSmall::Describe(Fields<PoinzSmall>& fields) {
    fields.Base<NewUICanvasGroup>();
    fields.Required("amount", &PoinzSmall::amount);
}

void PoinzSmall::DoPoinzSmall(int points, Transform* target) {
    WritePoints(*amount, points);
    ShowNotification(target, 0, 1);
}

void PoinzSmall::ShowNotification(Transform* target, float minScale, float maxScale) {
    // Stopping the old float here also keeps it from reaching Remove and fading out the new
    // points.
    floating.Stop();
    growing.Stop();
    FadeIn();
    growing = GrowPoints(amount->transform, minScale, maxScale, 0.5f);
    floating = FloatRoutine(target);
}

Task<> PoinzSmall::FloatRoutine(Ref<Transform> target) {
    // A pickup is gone before its points are.
    Vector3 place = target ? target->Position() : Vector3::Zero;
    // Time, the end of gameplay or the loss of the camera ends the float, as does a target out of
    // view. Each of these ways leads to Remove, so onRemoved is raised for them all.
    for (float time = 0; time < SmallPointsSeconds && Gui::IsGameplayActive() && Cameras::ActiveCamera;
         time += Clock::DeltaTime()) {
        // The last known place is kept, so the points go on rising there once the target is gone.
        place = target ? target->Position() : place;
        const Vector3 point = Cameras::ActiveCamera->WorldToScreen(place);
        // A point behind the camera can still project into the screen, so its depth is tested too.
        // The test comes before the first wait: a target out of view at the start shows no float
        // at all.
        if (point.z <= 0 || !Rect{0, 0, Screen::Size().x, Screen::Size().y}.Contains({point.x, point.y})) {
            break;
        }
        // The rise is added to the projected point: half a second in, the text stands 15 pixels
        // above it.
        transform->SetPosition({point.x, point.y + time * SmallPointsRise, 0});
        co_await NextFrame();
    }
    Remove();
}

void PoinzSmall::Remove() {
    FadeOut();
    onRemoved(this);
}

}  // namespace tavrik
