#pragma once

#include "core/timing/update_roles.h"
#include "engine/scene/component.h"

namespace tavrik {

class Renderer;
class X_FactionAsset;

/// In the editor: a ring in the faction's colour under an asset, with a turning outer ring when it is playable.
class FactionCircle : public Component, public IUpdate {
public:
    static void Describe(Fields<FactionCircle>& fields);
    /// Every ring that has woken and is not destroyed, so that a picture can leave them out without a search.
    static std::vector<Ref<FactionCircle>> All();

    void Initialize(X_FactionAsset* asset);
    void UpdateState();
    void Show();
    void Hide();
    void SetColor();
    void CalculateSize();
    void UpdateMe() override;

private:
    void OnWake() override;
    bool IsPlayable() const;
    void SetUpdating(bool updating);

    Ref<Transform> outer;
    Ref<Renderer> innerRenderer;
    float rotateSpeed = 20;
    Ref<X_FactionAsset> factionAsset;
    Vector3 startScale = Vector3::One;
};

}  // namespace tavrik
