#pragma once

#include "assets/model/role_list.h"
#include "assets/model/script_controller.h"

namespace tavrik {

class AssetTextureBundles;

/// A controller with an identity: a placed asset, a worn item, a style or a control scheme.
class X_Item : public ScriptController, public ISubstateChange, public IRestoreSnapshot {
public:
    static void Describe(Fields<X_Item>& fields);

    int id = 0;  ///< Unique in the scene, and kept by the savegame.
    std::string Name;
    std::string assetName;
    std::string slug;
    int stackCount = 1;
    std::string description;
    std::shared_ptr<Texture> icon;
    std::shared_ptr<Texture> iapIcon;
    bool WasInventoryAsset = false;

    std::vector<Ref<Collider>> colliders;  ///< The solid ones of the hierarchy.
    Ref<AssetTextureBundles> textureBundles;

    void Init() override;
    int SetId(int newId) { return id = newId; }
    int GetId() const { return id; }

    virtual void SetLayer(int layer, bool includeChildren);
    static void SetLayerRecursive(SceneObject& object, int layer) { object.SetLayerWithChildren(layer); }

    void OnRestoreSnapshot() override;
    void OnSubstateChange(GuiSubstate substate) override;

    void AddComponentToLists(Component& component) override;
    void RemoveComponentFromLists(Component& component) override;

protected:
    virtual void BeforeRestoreSnapshot() {}
    virtual void BeforeRecycle() {}

private:
    RoleList<ISubstateChange> substateChangers;
    RoleList<IRestoreSnapshot> restoreSnapshots;
};

}  // namespace tavrik
