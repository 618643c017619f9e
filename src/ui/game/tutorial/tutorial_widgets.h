#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/platform/screen.h"
#include "engine/scene/component.h"
#include "engine/ui/graphics/sprite.h"

namespace tavrik {

class CanvasGroup;
class Image;
class TextLabel;
class UiRect;

/// An image that draws the eye: it fades in and out and swells a little, `frequency` radians a second.
class TutorialHighlight : public Component {
public:
    static void Describe(Fields<TutorialHighlight>& fields);

    float scaleMultiplier = 0.05f;
    float frequency = 4;

private:
    void OnWake() override;
    void Update() override;

    Ref<Image> image;
    Color color;
    Vector3 initialScale = Vector3::One;
};

/// Shows its element in one of the two layouts only: upright when `isVertical`, sideways otherwise. It never takes
/// touches.
class TutorialOrientationAdapter : public Component {
public:
    static void Describe(Fields<TutorialOrientationAdapter>& fields);

    bool isVertical = true;

    void ToggleVisibility(bool visible);
    void SelfAdapt();

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnOrientationChanged(ScreenOrientation orientation);

    Ref<CanvasGroup> canvasGroup;
};

/// A message that shows for a second after it is enabled, fades out in about a fifth of a second, and puts itself
/// away.
class TimedModal : public Component {
public:
    static void Describe(Fields<TimedModal>& fields);

    Task<> HideRoutine();
    Task<> FadeRoutine();

private:
    void OnEnable() override;

    Ref<CanvasGroup> canvasGroup;
    TaskHandle hiding;
};

/// A box in a corner of the screen with an instruction and a picture.
class ExerciseBox : public Component {
public:
    static void Describe(Fields<ExerciseBox>& fields);

    void Initialization();
    void DisplayHide(bool on);
    /// An empty text hides the box.
    void SetAndShowTextAndIcon(const std::string& textKey, Sprite icon, bool onTop);
    void SetOnTop(bool onTop);
    Task<> QuickReset();

    const std::vector<Sprite>& HandIcons() const { return handIcons; }

private:
    Ref<TextLabel> text;
    Ref<Image> icon;
    std::vector<Sprite> handIcons;
    Ref<UiRect> rectTransform;
};

/// A number that a layout keeps beside an object.
class ToggleValue : public Component {
public:
    static void Describe(Fields<ToggleValue>& fields);

    int intValue = 0;
};

/// Marks a button of the tutorial's layouts.
class TutorialButtonQuickFixer : public Component {
public:
    static void Describe(Fields<TutorialButtonQuickFixer>&) {}
};

}  // namespace tavrik
