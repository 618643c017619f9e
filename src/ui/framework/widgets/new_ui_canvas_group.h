#pragma once

#include "engine/object/event.h"
#include "ui/framework/widgets/new_ui_rect.h"

namespace tavrik {

class CanvasGroup;

/// A widget that fades. A fade takes over from the opposite one where that stood, and sets the time scale to 1.
class NewUICanvasGroup : public NewUIRect {
public:
    static void Describe(Fields<NewUICanvasGroup>& fields);

    float maxAlpha = 1;
    float minAlpha = 0;
    float fadeSpeed = 0.1f;  ///< The seconds that a whole fade takes.
    bool fadeComplete = false;
    Handler<> callback;        ///< Runs once, at the end of the next fade-out that starts.
    Handler<> fadeInCallback;  ///< The same for a fade-in.

    /// Shows it. It always ends opaque.
    void FadeIn(float = 1);
    /// A fade to 0 ends by hiding it.
    void FadeOut(float targetAlpha = 0);
    void FadeToggle(float = 1) { Fade(!IsShown()); }
    void Fade(bool onOff);
    /// These two act at once.
    void FadeOutAndHide();
    void FadeInAndShow();
    void SetAlpha(float value);
    void BlockRaycasts(bool block);
    void ResetAllRoutines();
    void ClearCallback() { callback = nullptr; }
    void ClearFadeInCallback() { fadeInCallback = nullptr; }
    /// The one that is bound, else its own object's.
    CanvasGroup& Group();

protected:
    virtual void OnDestroyed() { fadeRoutine.Stop(); }
    virtual Task<> FadeInRoutine(float targetAlpha);
    virtual Task<> FadeOutRoutine(float targetAlpha);

    void OnDestroy() override { OnDestroyed(); }

    Ref<CanvasGroup> canvasGroup;
    float fadeCounter = 0;

private:
    void StartFade(Task<> fade);

    TaskHandle fadeRoutine;
};

/// The base of the HUD's and the editor's panels.
class Panel : public NewUICanvasGroup {};

}  // namespace tavrik
