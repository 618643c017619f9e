#pragma once

#include <string>

#include "engine/object/event.h"
#include "engine/scene/component.h"

namespace tavrik {

class Image;
class RichTranslationText;
class TextLabel;

/// A bar of whole steps that counts its way to a new value, while a second fill shows where it is going.
class ProgressBar : public Component {
public:
    enum class Direction { Horizontal, Vertical };

    static void Describe(Fields<ProgressBar>& fields);

    Event<> ProgressBarFullEvent;

    virtual void Init(int max, int current);
    /// A share of the maximum, 0 to 1.
    virtual void SetProgress(float newProgress);
    virtual void UpdateProgress();
    int CurrentProgress() const { return currentProgress; }
    int MaxProgress() const { return maxProgress; }

protected:
    void OnDisable() override;
    virtual Task<> StartAnimation();

private:
    void Fill(Image& image, float share) const;
    void Arrive();

    Direction direction = Direction::Horizontal;
    Ref<Image> progressImage;
    Ref<Image> targetProgressImage;
    float animationDuration = 1;
    int currentProgress = 0;
    int maxProgress = 0;
    int targetProgress = 0;
    float progressPercentage = 0;
    bool isAnimationInProgress = false;
    TaskHandle animation;
};

/// The same with a title and its counts, as "3/10".
class ProgressBarWithLabel : public ProgressBar {
public:
    static constexpr const char* LabelFormat = "{0}/{1}";

    static void Describe(Fields<ProgressBarWithLabel>& fields);

    /// Both are text keys.
    void SetLabel(std::string title, std::string progressSuffix = {});
    void UpdateProgress() override;

private:
    Ref<RichTranslationText> titleLabel;
    Ref<TextLabel> progressLabel;
    std::string progressLabelSuffix;
};

}  // namespace tavrik
