#pragma once

#include <optional>
#include <string>

#include "engine/object/event.h"
#include "engine/scene/component.h"
#include "engine/ui/events/pointer_listeners.h"
#include "ui/framework/widgets/new_ui_canvas_group.h"

// Small components that an editor's layout can bind to its buttons and events. No code calls them.
namespace tavrik {

class CreatorPanel : public Component {
public:
    static void Describe(Fields<CreatorPanel>& fields);

    Event<> onReset;

    void Reset() { onReset(); }
};

class StartScreen : public CreatorPanel {};

class CreatorEventHandler : public Component {
public:
    static void Describe(Fields<CreatorEventHandler>& fields);

    Event<> onSwitchToEditor;
    Event<> onSwitchToMainMenu;
};

/// Quits the app.
class CreatorExitButton : public Component {
public:
    static void Describe(Fields<CreatorExitButton>& fields);

    void Exit();
};

/// Starts a test play, without the checks of EditorPlayButton.
class CreatorPlayButton : public Component {
public:
    static void Describe(Fields<CreatorPlayButton>& fields);

    void Play();
};

/// Covers the screen for a moment. A fade that is replaced calls nobody back.
class CreatorFader : public Component {
public:
    static void Describe(Fields<CreatorFader>& fields);

    void FadeIn(Handler<> callback);
    void FadeOut(Handler<> callback);

private:
    Task<> Rise(Handler<> callback);

    Ref<CanvasGroup> canvasGroup;
    TaskHandle fadeRoutine;
};

/// Turns and scales the selected asset by chance.
class CreatorToolset : public Component {
public:
    static void Describe(Fields<CreatorToolset>& fields);

    float randomizeScaleRange = 2;
    float randomizeRotationRange = 10;

    void RandomizeAsset();
};

/// An area that tells a short press from a drag.
class EditorCameraController : public Component,
                               public PointerDownListener,
                               public PointerUpListener,
                               public BeginDragListener,
                               public DragListener {
public:
    static void Describe(Fields<EditorCameraController>& fields);

    Event<> onPress;
    Event<> onBeginDrag;

    /// The press in progress will raise nothing.
    void StopCounterRoutine() { pressTime.reset(); }

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent&) override { onBeginDrag(); }
    void OnDrag(PointerEvent&) override {}

private:
    std::optional<double> pressTime;
};

class EditorTooltip : public NewUICanvasGroup {};

struct GameElementCategory {
    std::string id;
    std::string title;
};

}  // namespace tavrik
