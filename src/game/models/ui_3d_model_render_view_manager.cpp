/*
 * Stages one model at a time under a shared root and lets a camera draw it into a texture for the
 * UI. Render3DModel clears the stage, picks the view for the render type, has it show its model,
 * and starts a task that poses, measures, frames and draws it. Each view keeps its own hidden
 * model for reuse, while the camera, the transforms and the rotation handler are shared, so a new
 * request must first stop the last one. The debug panel feeds the same path from the inventory's
 * selection.
 */
#include "game/models/ui_3d_model_render_view_manager.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_inventory.h"
#include "core/facades/tavrik_layers.h"
#include "core/facades/x_asset_storage.h"
#include "core/helpers/x_asset_util.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "game/models/ui_3d_model_rotation_handler.h"

namespace tavrik {

namespace {

constexpr int ModelPicturePixels = 640;

// Boats count as vehicles here. A null item, or one that is no X_Asset, gives false.
bool IsVehicleItem(const X_Item* item) {
    const auto* asset = item ? const_cast<X_Item*>(item)->As<X_Asset>() : nullptr;
    return asset && (asset->VehicleAsset || asset->BoatAsset);
}

}  // namespace

TAVRIK_REGISTER(Ui3DModelRenderViewManager);
TAVRIK_REGISTER(Debug3DModelRenderViewPanel);

void Ui3DModelRenderViewManager::Describe(Fields<Ui3DModelRenderViewManager>& fields) {
    fields.Required("masterUi3DRenderConfig", &Ui3DModelRenderViewManager::masterUi3DRenderConfig);
    fields.Required("objectCamera", &Ui3DModelRenderViewManager::objectCamera);
    fields.Required("focalPointTransform", &Ui3DModelRenderViewManager::focalPointTransform);
    fields.Required("offsetTransform", &Ui3DModelRenderViewManager::offsetTransform);
    fields.Required("rootTransform", &Ui3DModelRenderViewManager::rootTransform);
    fields.Required("ui3DModelRotationHandler", &Ui3DModelRenderViewManager::ui3DModelRotationHandler);
}

Ref<Ui3DModelRenderViewManager> Ui3DModelRenderViewManager::Instance() {
    // The result of Instantiate is not used: the new stage's OnWake sets the instance that is
    // returned below.
    if (!instance) {
        Instantiate("ui/framework/model_stage");
    }
    return instance;
}

std::shared_ptr<Texture> Ui3DModelRenderViewManager::ShownPicture() {
    // The camera's enabled flag doubles as the sign that a model is shown, so this is also null
    // while a render is still waiting. Asking does not create a stage.
    return instance && instance->objectCamera->IsEnabled() ? instance->objectCamera->target : nullptr;
}

void Ui3DModelRenderViewManager::OnWake() {
    instance = this;
    objectCamera->target = Texture::CreateTarget(ModelPicturePixels, ModelPicturePixels);
    // The views are built here because DisableAll and ViewFor dereference them without a check.
    characterUi3DModelRenderView.emplace(masterUi3DRenderConfig->characterUi3DModelRenderConfig);
    vehicleUi3DModelRenderView.emplace(masterUi3DRenderConfig->vehicleUi3DRenderConfig);
    weaponUi3DModelRenderView.emplace(masterUi3DRenderConfig->weaponUi3DModelRenderConfig);
    environmentUi3DModelRenderView.emplace(masterUi3DRenderConfig->environmentUiRenderConfig);
    StopRendering();
}

void Ui3DModelRenderViewManager::Render3DModel(const std::string& slug, RenderType renderType,
                                               bool useAutomaticRotation, const CustomInfos* clothing) {
    // This also stops a render that is still waiting, so an earlier request cannot draw over this
    // one. If the steps below fail, the stage stays empty.
    DisableAll();
    BaseUi3DModelRenderView* view = ViewFor(slug, renderType);
    if (!view) {
        return;
    }
    if (!view->ShowModel(slug, *rootTransform)) {
        Logging::LogError("Rendering the 3D model in the UI has failed. The model failed to load.");
        return;
    }
    // Clothing goes on after ShowModel, as it dresses the copy that ShowModel made; for the other
    // views it is ignored.
    if (clothing && view == &*characterUi3DModelRenderView) {
        characterUi3DModelRenderView->SetClothing(*clothing);
    }
    // The handle is kept so that StopRendering can end the task during its wait.
    pendingRender = RenderWhenSettled(view, useAutomaticRotation);
}

BaseUi3DModelRenderView* Ui3DModelRenderViewManager::ViewFor(const std::string& slug, RenderType renderType) {
    switch (renderType) {
        case RenderType::Weapon:
            return &*weaponUi3DModelRenderView;
        case RenderType::Environment:
            return &*environmentUi3DModelRenderView;
        case RenderType::CharacterOrVehicle: {
            const Ref<X_Item> item = TavrikAssetBundles::GetLoadedItemBySlug(slug);
            if (item.As<X_CharacterAsset>()) {
                return &*characterUi3DModelRenderView;
            }
            if (IsVehicleItem(item)) {
                return &*vehicleUi3DModelRenderView;
            }
            Logging::LogError("Something went wrong when trying to render a character or vehicle");
            return nullptr;
        }
    }
    // Reached only by a value outside the enum, since each case above returns.
    throw std::out_of_range("renderType");
}

Task<> Ui3DModelRenderViewManager::RenderWhenSettled(BaseUi3DModelRenderView* view, bool useAutomaticRotation) {
    co_await EndOfFrame();
    co_await EndOfFrame();
    // The model may have gone during the wait.
    if (!view->Model()) {
        co_return;
    }
    // Posing comes before framing, because FrameModel measures the model as it then stands, with
    // its rotation and any weapons it was given.
    Pose(*view);
    FrameModel(*view);
    focalPointTransform->sceneObject->SetActive(true);
    objectCamera->SetEnabled(true);
    // Drawn at once, so that the texture, which ShownPicture gives out from now on, already holds
    // this model and not the one before.
    objectCamera->Render();
    ui3DModelRotationHandler->SetAutoRotatingActive(useAutomaticRotation);
}

// Resets the rotation handler first, so that turns made on the last model do not carry over, and
// lets the view change the model before anything is measured.
void Ui3DModelRenderViewManager::Pose(BaseUi3DModelRenderView& view) {
    ui3DModelRotationHandler->Reset();
    view.ConfigureModel();
    Transform& model = *view.Model()->transform;
    // Clears the copy's own position and rotation but keeps its scale.
    model.SetLocalPose({}, {}, model.LocalScale());
    offsetTransform->SetLocalPosition({});
    offsetTransform->SetLocalEulerAngles(view.ModelRotation());
    // The offset is zero and the rotation set by now, so the measured centre is that of the turned
    // model. With the rotator at the origin and a centre of (0.5, 1, -0.2), the offset becomes
    // (-0.5, 0, 0.2): the model turns about its middle and keeps its height.
    if (view.IsRecentred()) {
        offsetTransform->SetLocalPosition(
            (ui3DModelRotationHandler->Rotator().Position() - MeasureModel().center).WithY(0));
    }
    // Done last, so that weapons added by ConfigureModel get the layer as well.
    view.Model()->SetLayerWithChildren(TavrikLayers::PortraitLayer());
}

void Ui3DModelRenderViewManager::FrameModel(const BaseUi3DModelRenderView& view) {
    const Bounds bounds = MeasureModel();
    // The view gives the distance from camera to centre, and the camera already stands some way
    // from the focal point. If the view asks for 6 and the camera is 2 away, the focal point goes
    // 4 in front of the centre.
    const float distance = view.ViewDistance(bounds.Size()) - objectCamera->transform->LocalPosition().Length();
    // The angles must be set before Forward is read on the next line.
    focalPointTransform->SetLocalEulerAngles(view.FocalPointRotation());
    focalPointTransform->SetPosition(bounds.center - focalPointTransform->Forward() * distance);
    objectCamera->fieldOfView = view.FieldOfView();
}

Bounds Ui3DModelRenderViewManager::MeasureModel() const {
    // The box starts at the root's position, so that point is always within it, even when no mesh
    // is found.
    Bounds bounds{.center = rootTransform->Position()};
    for (const Ref<MeshRenderer>& mesh : rootTransform->GetComponentsInChildren<MeshRenderer>()) {
        bounds.Encapsulate(mesh->WorldBounds());
    }
    return bounds;
}

void Ui3DModelRenderViewManager::DisableAll() {
    // Ends the drawing and any waiting render too, so the other views only need to hide their
    // models.
    Hide3DWeapon();
    characterUi3DModelRenderView->HideModel();
    vehicleUi3DModelRenderView->HideModel();
    environmentUi3DModelRenderView->HideModel();
}

void Ui3DModelRenderViewManager::Hide3DWeapon() {
    StopRendering();
    weaponUi3DModelRenderView->HideModel();
}

void Ui3DModelRenderViewManager::StopRendering() {
    // Stopped first, or the waiting task could switch the camera and the rotation on again.
    pendingRender.Stop();
    objectCamera->SetEnabled(false);
    // The stage's sun goes with it.
    focalPointTransform->sceneObject->SetActive(false);
    ui3DModelRotationHandler->SetAutoRotatingActive(false);
}

void Debug3DModelRenderViewPanel::Update() {
    if (const std::optional<std::string> slug = TavrikInventory::SelectedSlug()) {
        ShowItem(*slug);
    }
}

void Debug3DModelRenderViewPanel::ShowItem(const std::string& slug) {
    using Kind = Ui3DModelRenderViewManager::RenderType;
    // The slug is stored before anything is shown, so one that fails to render is not tried again
    // on every Update.
    if (std::exchange(currentSelectAssetSlug, slug) == slug) {
        return;
    }
    const auto show = [](const std::string& shown, Kind kind, const std::string& word) {
        Logging::Log("DEBUG RENDERING " + word + " MODEL! " + shown, LogLevel::Debug);
        Ui3DModelRenderViewManager::Instance()->Render3DModel(shown, kind, true);
    };
    const Ref<X_Item> item = TavrikAssetBundles::GetLoadedItemBySlug(slug);
    if (IsVehicleItem(item)) {
        show(slug, Kind::CharacterOrVehicle, "A VEHICLE");
    } else if (item.As<X_CharacterAsset>()) {
        show(slug, Kind::CharacterOrVehicle, "A CHARACTER");
    } else if (XAssetStorage::GetCustomItemBySlug(XAssetUtil::CleanSlug(slug))) {
        // The weapon view looks its item up in this same storage, so it is given the cleaned slug
        // that was found here.
        show(XAssetUtil::CleanSlug(slug), Kind::Weapon, "A WEAPON");
    } else {
        show(slug, Kind::Environment, "AN NON TYPED");
    }
}

void Debug3DModelRenderViewPanel::OnDisable() {
    // Forgetting the slug lets the same selection show again once the panel is back. The picture
    // is asked for first because Instance would otherwise create a stage only to clear it.
    if (!std::exchange(currentSelectAssetSlug, {}).empty() && Ui3DModelRenderViewManager::ShownPicture()) {
        Ui3DModelRenderViewManager::Instance()->DisableAll();
    }
}

}  // namespace tavrik
