#pragma once

#include <optional>

#include "engine/animation/curve.h"
#include "engine/object/event.h"
#include "engine/ui/layout/ui_rect.h"

namespace tavrik {

class CanvasGroup;

/// Slides and fades its object in and out. It runs on real time, so that a panel also opens while the game is paused.
class PanelAnimation : public UiComponent {
public:
    /// One width or height away from where the template put the object.
    enum class Position { Center, Up, Down, Left, Right };

    static void Describe(Fields<PanelAnimation>& fields);

    Position startPosition = Position::Center;
    Position endPosition = Position::Center;
    float startScale = 1;
    float duration = 0.2f;
    Curve animationCurve{.ease = Ease::OutCubic};
    bool animateBackground = true;
    Ref<CanvasGroup> backgroundCanvasGroup;  ///< Of what dims the screen behind it.
    Event<> onShowComplete;
    Event<> onHideComplete;

    /// Each takes over from a move in progress. The task ends with the move.
    Task<> ShowAnimation();
    Task<> HideAnimation();
    bool IsPlaying() const { return move.IsRunning(); }
    bool IsHidden() const { return isHidden; }
    float Duration() const { return duration; }

private:
    Task<> Start(bool shows);
    Task<> Move(bool shows);
    /// 0 is hidden and 1 shown.
    void Place(float amount);
    Vector2 PointOf(Position position) const;

    std::optional<Vector2> restingPosition;
    bool isHidden = true;
    Task<> move;
};

}  // namespace tavrik
