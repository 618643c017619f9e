#pragma once

#include "assets/model/x_asset.h"
#include "assets/model/x_power.h"
#include "core/timing/update_roles.h"

namespace tavrik {

/// On an asset built of parts, and on each part. The parts stay glued to the parent until it is dropped or loaded, and
/// are assets of their own from then until it returns to the pool.
class X_Composites : public X_Power, public IRecycle, public IRestoreSnapshot, public IUpdate, public IDrag {
public:
    static void Describe(Fields<X_Composites>& fields);

    std::vector<Ref<X_Composites>> Composites;  ///< On the parent: its parts.
    Ref<X_Composites> CompositeParent;          ///< On the parent: itself.
    Vector3 InitialLocalPosition;
    Vector3 InitialLocalScale = Vector3::One;

    bool IsParentWithComposites() const { return !Composites.empty(); }

    void Init() override;
    /// Each takes the id of its record, if it has one.
    void DetachChildren(const std::vector<SaveGameSceneAsset>& savedChildren);
    void RecycleIncludingChildren();
    /// Throws when the number of records is not the number of parts.
    void SetupChildrenFromSaveGame(const std::vector<SaveGameSceneAsset>& savedChildren);

    void Recycle() override { RecycleIncludingChildren(); }
    void OnRestoreSnapshot() override;
    void UpdateMe() override;
    void OnStartDragging() override {}
    void OnStopDragging() override;

private:
    void RememberPose(X_Composites& parent);

    bool hasDetachedChildren = false;
};

/// A flat piece of ground, which is raised by a hair so that overlapping ones do not flicker.
class X_GroundAsset : public X_Asset {
public:
    void OnSubstateChange(GuiSubstate substate) override;
    void OnStopDragging() override;

private:
    void RaiseByAHair();
};

struct StartingAssetsListItem {
    std::string slug;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

}  // namespace tavrik
