#pragma once

#include "engine/scene/component.h"
#include "ui/framework/panels/ui_data.h"

namespace tavrik {

/// A tool that has a view of its own in place of a layer, such as a graph editor. The view is asked for anew at each
/// Show, and is taken off the screen by Close.
class UIToolkitPanel : public Component {
public:
    void Show();
    void Show(const UiData& data);
    void Close();

protected:
    /// The view. It stays the subclass's, and is only deactivated by Close.
    virtual Ref<SceneObject> GetEditorBehaviour() = 0;
    virtual void SetupData(const UiData&) {}
    virtual void FinalizeOnClose() {}

private:
    Ref<SceneObject> view;
};

}  // namespace tavrik
