#pragma once

#include "engine/scene/component.h"
#include "engine/templates/resources.h"

namespace tavrik {

class Behavior3DUi;
class Canvas3DUi;
class CutsceneAsset;
class SurfaceMaterial;
class VariableCellConfig;
class VictoryElement3DUi;

/// The app's own templates and materials that assets use, in content/config/resources.xml.
class ResourcesLoaderAsset : public ConfigAsset {
public:
    static void Describe(Fields<ResourcesLoaderAsset>& fields);

    std::shared_ptr<SurfaceMaterial> DefaultFrictionMaterial;
    std::shared_ptr<SurfaceMaterial> ZeroFrictionMaterial;
    Ref<SceneObject> PlayerNameCanvasTemplate;  ///< The name tag over a player.
    Ref<SceneObject> EquipmentCircleTemplate;   ///< The editor's marker of an equipment slot.
    Ref<SceneObject> PremiumItemHighlightTemplate;
    std::shared_ptr<CutsceneAsset> TDMStartCutscene;
    std::shared_ptr<CutsceneAsset> TDMEndCutscene;
    Ref<tavrik::Canvas3DUi> Canvas3DUi;  ///< Carries the two marks below.
    Ref<VictoryElement3DUi> VictoryElementIndicatorTemplate;
    Ref<Behavior3DUi> BehaviorElementIndicatorTemplate;
    std::shared_ptr<tavrik::VariableCellConfig> VariableCellConfig;  ///< The behaviour variables' cells.
};

/// Keeps those resources at hand from the bootstrap scene on.
class ResourcesLoader : public Component {
public:
    /// Throws before one has woken.
    static const ResourcesLoaderAsset& Resources() { return *instance->resources; }
    static void Describe(Fields<ResourcesLoader>& fields);

private:
    void OnWake() override;

    static inline Ref<ResourcesLoader> instance;

    std::shared_ptr<ResourcesLoaderAsset> resources;
};

}  // namespace tavrik
