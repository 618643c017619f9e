#pragma once

#include "assets/model/asset_roles.h"
#include "engine/scene/component.h"

namespace tavrik {

class Canvas3DUi;
class Element3DUi;

/// Holds a mark that floats above an asset while the creator builds.
class X_ElementExtraUi : public Component, public ISubstateChange {
public:
    void InjectAsset(X_Asset* owner);
    /// The asset's own, or else a new one.
    Ref<Canvas3DUi> GetCanvas();

    template <class T>
    Ref<T> CreateUi(const Ref<T>& markTemplate) {
        CreateMark(*markTemplate);
        return dynamic_cast<T*>(ui3d.Get());
    }

    void ToggleVisibility();
    void ToggleVisibility(bool shouldShow);
    void Hide() { ToggleVisibility(false); }
    /// What shows the mark, or null while there is none.
    Ref<SceneObject> MarkHolder() const;
    /// Those that have made a mark and are not destroyed, so that a picture can leave the marks out without a search.
    static std::vector<Ref<X_ElementExtraUi>> WithMarks();
    void OnSubstateChange(GuiSubstate) override { ToggleVisibility(); }

protected:
    /// Puts a copy on the canvas, and keeps it in ui3d.
    virtual void CreateMark(Element3DUi& markTemplate);

    Ref<Element3DUi> ui3d;
    Ref<X_Asset> asset;

private:
    Ref<Canvas3DUi> canvas3DUi;
    bool isListed = false;
};

}  // namespace tavrik
