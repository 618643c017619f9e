#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/models/ui_3d_model_render_views.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class Camera;
class Texture;
class Ui3DModelRotationHandler;

/// Shows one live model at a time for the UI. A screen calls Render3DModel, and displays the picture in a `ModelView`.
class Ui3DModelRenderViewManager : public Component {
public:
    enum class RenderType { Weapon = 1, CharacterOrVehicle, Environment };

    static void Describe(Fields<Ui3DModelRenderViewManager>& fields);
    /// The stage is put into the active scene when it is first needed.
    static Ref<Ui3DModelRenderViewManager> Instance();
    /// Null while no model is shown.
    static std::shared_ptr<Texture> ShownPicture();

    /// The slug's bundle must be loaded. The picture comes two frames later, when the pose has settled.
    void Render3DModel(const std::string& slug, RenderType renderType, bool useAutomaticRotation,
                       const CustomInfos* clothing = nullptr);
    void DisableAll();
    void Hide3DWeapon();
    Ui3DModelRotationHandler& RotationHandler() const { return *ui3DModelRotationHandler; }

private:
    void OnWake() override;
    /// Null, after logging why, when the slug is neither a character nor a vehicle.
    BaseUi3DModelRenderView* ViewFor(const std::string& slug, RenderType renderType);
    Task<> RenderWhenSettled(BaseUi3DModelRenderView* view, bool useAutomaticRotation);
    void Pose(BaseUi3DModelRenderView& view);
    void FrameModel(const BaseUi3DModelRenderView& view);
    Bounds MeasureModel() const;
    void StopRendering();

    static inline Ref<Ui3DModelRenderViewManager> instance;

    std::shared_ptr<MasterUi3DRenderConfig> masterUi3DRenderConfig;
    Ref<Camera> objectCamera;  ///< Stands behind the focal point, and looks through it.
    Ref<Transform> focalPointTransform;
    Ref<Transform> offsetTransform;
    Ref<Transform> rootTransform;
    Ref<Ui3DModelRotationHandler> ui3DModelRotationHandler;
    std::optional<CharacterUi3DModelRenderView> characterUi3DModelRenderView;
    std::optional<VehicleUi3DModelRenderView> vehicleUi3DModelRenderView;
    std::optional<WeaponUi3DModelRenderView> weaponUi3DModelRenderView;
    std::optional<EnvironmentUi3DModelRenderView> environmentUi3DModelRenderView;
    TaskHandle pendingRender;
};

/// Shows whatever is selected in the editor's inventory, to try the views out.
class Debug3DModelRenderViewPanel : public UIPanel {
public:
    /// In the view that suits it. The slug that it already shows is ignored.
    void ShowItem(const std::string& slug);

private:
    void Update() override;
    void OnDisable() override;

    std::string currentSelectAssetSlug;
};

}  // namespace tavrik
