/*
 * Shows whole-number progress as the fill of an image and moves it to a new target over several
 * frames. SetProgress turns a share into a target count and starts StartAnimation, which moves
 * currentProgress and redraws through the virtual UpdateProgress; Arrive then sets the exact
 * target and raises the full event if the maximum is reached. The labelled bar overrides
 * UpdateProgress, so its counts change with the fill.
 */
#include "ui/framework/values/progress_bar.h"

#include "catalogue/localization/main_localization_service.h"
#include "engine/io/format.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "ui/framework/text/rich_translation_text.h"

namespace tavrik {

TAVRIK_REGISTER(ProgressBar);
TAVRIK_REGISTER(ProgressBarWithLabel);

void ProgressBar::Describe(Fields<ProgressBar>& fields) {
    fields.Add("direction", &ProgressBar::direction);
    fields.Required("progressImage", &ProgressBar::progressImage);
    fields.Required("targetProgressImage", &ProgressBar::targetProgressImage);
    fields.Add("animationDuration", &ProgressBar::animationDuration);
    fields.Add("ProgressBarFullEvent", &ProgressBar::ProgressBarFullEvent);
}

void ProgressBar::Init(int max, int current) {
    // Stopped first, or a running animation would go on writing over the new values. Init raises
    // no full event, even at the maximum.
    animation.Stop();
    isAnimationInProgress = false;
    maxProgress = max;
    currentProgress = current;
    targetProgressImage->sceneObject->SetActive(false);
    UpdateProgress();
}

void ProgressBar::UpdateProgress() {
    progressPercentage = InverseLerp(0, static_cast<float>(maxProgress), static_cast<float>(currentProgress));
    Fill(*progressImage, progressPercentage);
}

void ProgressBar::Fill(Image& image, float share) const {
    image.fill = direction == Direction::Horizontal ? ImageFill::Rightwards : ImageFill::Upwards;
    image.fillAmount = share;
}

void ProgressBar::SetProgress(float newProgress) {
    if (newProgress == progressPercentage && !isAnimationInProgress) {
        return;
    }
    targetProgressImage->sceneObject->SetActive(true);
    if (!isAnimationInProgress) {
        // When progress falls from 0.8 to 0.3, the second fill is set to 0.8, not below the main
        // one.
        Fill(*targetProgressImage, std::max(progressPercentage, Clamp01(newProgress)));
    }
    animation.Stop();
    // Progress moves in whole steps: 0.34 of a maximum of 10 is 3.4 and gives a target of 3.
    targetProgress = RoundToInt(Clamp01(newProgress) * static_cast<float>(maxProgress));
    isAnimationInProgress = true;
    if (IsActiveAndEnabled()) {
        animation = StartRoutine(StartAnimation());
    } else {
        Arrive();
    }
}

Task<> ProgressBar::StartAnimation() {
    for (float timer = 0; currentProgress != targetProgress && timer < animationDuration; timer += Clock::DeltaTime()) {
        // Each step starts from the count already reached, so the bar runs ahead of a linear one.
        // Rounding can hold it back at first: from 0 to 10, a timer share of 0.04 gives 0.4 and
        // stays at 0, while 0.06 gives 1.
        currentProgress = RoundToInt(
            Lerp(static_cast<float>(currentProgress), static_cast<float>(targetProgress), timer / animationDuration));
        UpdateProgress();
        co_await NextFrame();
    }
    Arrive();
}

void ProgressBar::OnDisable() {
    animation.Stop();
    // A bar hidden in mid-run still reaches its target and raises the full event if due. The image
    // may be gone when the object is being destroyed.
    if (isAnimationInProgress && progressImage) {
        Arrive();
    }
}

void ProgressBar::Arrive() {
    // Cleared before the event, so that a listener finds the bar at rest.
    isAnimationInProgress = false;
    currentProgress = targetProgress;
    UpdateProgress();
    if (currentProgress >= maxProgress) {
        ProgressBarFullEvent();
    }
}

void ProgressBarWithLabel::Describe(Fields<ProgressBarWithLabel>& fields) {
    fields.Base<ProgressBar>();
    fields.Add("titleLabel", &ProgressBarWithLabel::titleLabel);
    fields.Required("progressLabel", &ProgressBarWithLabel::progressLabel);
    fields.Add("progressLabelSuffix", &ProgressBarWithLabel::progressLabelSuffix);
}

void ProgressBarWithLabel::SetLabel(std::string title, std::string progressSuffix) {
    progressLabelSuffix = std::move(progressSuffix);
    if (titleLabel) {
        titleLabel->SetText(std::move(title));
    }
}

void ProgressBarWithLabel::UpdateProgress() {
    ProgressBar::UpdateProgress();
    const std::string counts = Format(LabelFormat, CurrentProgress(), MaxProgress());
    progressLabel->SetText(progressLabelSuffix.empty() ? counts : counts + ' ' + Localize(progressLabelSuffix));
}

}  // namespace tavrik
