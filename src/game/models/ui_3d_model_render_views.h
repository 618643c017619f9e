#pragma once

#include <string>

#include "engine/math/geometry.h"
#include "engine/scene/component.h"
#include "game/models/ui_3d_render_config.h"

namespace tavrik {

class X_Asset;
struct CustomInfos;

/// Makes, keeps and poses the model of one kind that the UI last showed.
class BaseUi3DModelRenderView {
public:
    explicit BaseUi3DModelRenderView(const BaseUi3DModelRenderConfig& config) : config(config) {}
    virtual ~BaseUi3DModelRenderView() = default;

    /// Activates the slug's model under the root, and makes it first unless it has it. False when there is none.
    bool ShowModel(const std::string& slug, Transform& root);
    void HideModel();
    Ref<SceneObject> Model() const { return ui3DObject; }
    /// Empty for a weapon.
    Ref<X_Asset> Asset() const;

    /// Just before the model is measured.
    virtual void ConfigureModel() {}
    virtual Vector3 ModelRotation() const { return config.modelRotation; }
    Vector3 FocalPointRotation() const { return config.focalPointRotation; }
    virtual float FieldOfView() const { return config.defaultFieldOfView; }
    /// Whether the model turns about its middle, and not about its origin.
    virtual bool IsRecentred() const { return false; }
    /// From the camera to the middle of a model of that size.
    virtual float ViewDistance(Vector3 size) const;

protected:
    virtual Ref<SceneObject> LoadModel(const std::string& slug, Transform& root);
    virtual void OnAssetReEnabled() {}
    void ResetAnimation() const;

    std::string currentLoadedSlug;

private:
    const BaseUi3DModelRenderConfig& config;
    Ref<SceneObject> ui3DObject;
};

class VehicleUi3DModelRenderView : public BaseUi3DModelRenderView {
public:
    using BaseUi3DModelRenderView::BaseUi3DModelRenderView;

private:
    void OnAssetReEnabled() override;
};

class EnvironmentUi3DModelRenderView : public BaseUi3DModelRenderView {
public:
    using BaseUi3DModelRenderView::BaseUi3DModelRenderView;

    bool IsRecentred() const override { return true; }
    float ViewDistance(Vector3 size) const override;
};

class CharacterUi3DModelRenderView : public BaseUi3DModelRenderView {
public:
    explicit CharacterUi3DModelRenderView(const CharacterUi3DModelRenderConfig& config)
        : BaseUi3DModelRenderView(config), characterConfig(config) {}

    void SetClothing(const CustomInfos& clothing) const;
    void ConfigureModel() override;
    float FieldOfView() const override;

private:
    Ref<SceneObject> LoadModel(const std::string& slug, Transform& root) override;
    void OnAssetReEnabled() override { ResetAnimation(); }

    const CharacterUi3DModelRenderConfig& characterConfig;
};

class WeaponUi3DModelRenderView : public BaseUi3DModelRenderView {
public:
    explicit WeaponUi3DModelRenderView(const WeaponUi3DModelRenderConfig& config)
        : BaseUi3DModelRenderView(config), weaponConfig(config) {}

    Vector3 ModelRotation() const override;
    float FieldOfView() const override;
    bool IsRecentred() const override { return true; }

private:
    Ref<SceneObject> LoadModel(const std::string& slug, Transform& root) override;
    WeaponTypes Type() const;

    const WeaponUi3DModelRenderConfig& weaponConfig;
};

}  // namespace tavrik
