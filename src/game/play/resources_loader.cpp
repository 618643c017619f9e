/*
 * Names the fields that the shared resources are read from, and keeps one loader, the first to
 * wake, as the source of ResourcesLoader::Resources() for the rest of the run.
 */
#include "game/play/resources_loader.h"

#include "assets/parts/asset_indicators.h"
#include "behaviours/graphs/behaviour_variables.h"
#include "engine/physics/surface_material.h"
#include "engine/templates/fields.h"
#include "game/play/cutscene_manager.h"

namespace tavrik {

TAVRIK_REGISTER(ResourcesLoaderAsset);
TAVRIK_REGISTER(ResourcesLoader);

void ResourcesLoaderAsset::Describe(Fields<ResourcesLoaderAsset>& fields) {
    fields.Required("TDMStartCutscene", &ResourcesLoaderAsset::TDMStartCutscene);
    fields.Required("TDMEndCutscene", &ResourcesLoaderAsset::TDMEndCutscene);
    fields.Required("DefaultFrictionMaterial", &ResourcesLoaderAsset::DefaultFrictionMaterial);
    fields.Required("ZeroFrictionMaterial", &ResourcesLoaderAsset::ZeroFrictionMaterial);
    fields.Add("PlayerNameCanvasTemplate", &ResourcesLoaderAsset::PlayerNameCanvasTemplate);
    fields.Add("EquipmentCircleTemplate", &ResourcesLoaderAsset::EquipmentCircleTemplate);
    fields.Required("Canvas3DUi", &ResourcesLoaderAsset::Canvas3DUi);
    fields.Required("VictoryElementIndicatorTemplate", &ResourcesLoaderAsset::VictoryElementIndicatorTemplate);
    fields.Required("BehaviorElementIndicatorTemplate", &ResourcesLoaderAsset::BehaviorElementIndicatorTemplate);
    fields.Add("PremiumItemHighlightTemplate", &ResourcesLoaderAsset::PremiumItemHighlightTemplate);
    fields.Add("VariableCellConfig", &ResourcesLoaderAsset::VariableCellConfig);
}

void ResourcesLoader::Describe(Fields<ResourcesLoader>& fields) {
    fields.Required("resources", &ResourcesLoader::resources);
}

void ResourcesLoader::OnWake() {
    // The first loader wins. A later one, as from a scene loaded twice, destroys its own object
    // and returns before it can replace instance.
    if (instance) {
        Destroy(sceneObject);
        return;
    }
    instance = this;
    // The bootstrap scene is unloaded once another takes its place; without this the loader would
    // go with it, and Resources() would have no object to read from.
    sceneObject->KeepAcrossScenes();
}

}  // namespace tavrik
