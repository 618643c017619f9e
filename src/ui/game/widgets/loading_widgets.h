#pragma once

#include "ui/framework/buttons/tavrik_button.h"
#include "ui/framework/widgets/new_ui_canvas_group.h"

namespace tavrik {

/// A button that shows a spinner in place of its words while its action runs.
class LoadingButton : public TavrikButton {
public:
    static void Describe(Fields<LoadingButton>& fields);

    LoadingButton& StartLoading() { return SetLoading(true); }
    LoadingButton& StopLoading() { return SetLoading(false); }

private:
    LoadingButton& SetLoading(bool loading);

    Ref<SceneObject> buttonLabel;
    Ref<SceneObject> buttonIcon;
    Ref<SceneObject> loadingSpinner;
};

/// Covers what is loading with a spinner.
class LoadingHolder : public Panel {
public:
    static void Describe(Fields<LoadingHolder>& fields);

    bool IsLoading = false;

    LoadingHolder& StartLoading();
    LoadingHolder& StopLoading();

private:
    Ref<SceneObject> loadingSpinner;
};

class LoadingGrid : public LoadingHolder {};

/// Says that something is being fetched while the game goes on.
class IngameLoadingText : public Component {
public:
    void Show();
    void Hide();
};

}  // namespace tavrik
