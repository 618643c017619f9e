#pragma once

#include "engine/scene/component.h"

namespace tavrik {

class Image;
class X_Asset;

/// One of the icons that float over an asset in the editor.
class Element3DUi : public Component {
public:
    virtual void Refresh(X_Asset* asset) = 0;
};

/// Marks an asset that has a behaviour.
class Behavior3DUi : public Element3DUi {
public:
    void Refresh(X_Asset* asset) override;
};

/// Marks an asset that decides the game, in its faction's colour, with a timer when it must be defended.
class VictoryElement3DUi : public Element3DUi {
public:
    static void Describe(Fields<VictoryElement3DUi>& fields);

    void Refresh(X_Asset* asset) override;

private:
    Ref<Image> victoryIcon;
    Ref<SceneObject> timerIcon;
};

/// Carries those icons above the asset that it is a child of, facing the editor's camera.
class Canvas3DUi : public Component {
public:
    static void Describe(Fields<Canvas3DUi>& fields);

    void AddElement(Element3DUi* element);

private:
    void OnFirstFrame() override;
    float GetAssetHeight(const X_Asset& asset) const;

    Ref<Transform> elementsParent;
};

}  // namespace tavrik
