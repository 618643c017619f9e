/*
 * Gives the numbers of the game's layers and the masks built from them. Apart from
 * IgnoreRaycastLayer, each number is looked up by name on its first call and then kept for the
 * rest of the run. The masks keep nothing themselves: each is put together anew per call from
 * those numbers, and the wider ones join narrower ones with |.
 */
#include "core/facades/tavrik_layers.h"

namespace tavrik::TavrikLayers {

int IgnoreRaycastLayer() {
    // A constant of the engine's LayerMask, so this one needs no lookup by name.
    return LayerMask::IgnoreRaycastLayer;
}

int AssetLayer() {
    // A function's static is set once, when control first reaches it, so the layer names must be
    // known before the first call; a later change to them would not be seen here.
    static const int layer = LayerNamed(AssetLayerName);
    return layer;
}

int FactionAssetLayer() {
    // The lookup goes by this exact string, not by the function's name.
    static const int layer = LayerNamed("X_FractionAsset");
    return layer;
}

int AssetDragLayer() {
    static const int layer = LayerNamed("X_Asset_Dragging");
    return layer;
}

int GroundLayer() {
    static const int layer = LayerNamed(GroundLayerName);
    return layer;
}

int WaterLayer() {
    static const int layer = LayerNamed("Water");
    return layer;
}

int PortraitLayer() {
    static const int layer = LayerNamed("Portrait");
    return layer;
}

int SlingshotLayer() {
    static const int layer = LayerNamed("Slingshot");
    return layer;
}

int ProjectileLayer() {
    static const int layer = LayerNamed("Projectile");
    return layer;
}

int PickupLayer() {
    static const int layer = LayerNamed("X_PickupAsset");
    return layer;
}

int ChunkOverlapLayer() {
    static const int layer = LayerNamed("GroundChunkOverlap");
    return layer;
}

int DeadAssetLayer() {
    static const int layer = LayerNamed("DeadAsset");
    return layer;
}

int FirstPersonWeaponLayer() {
    static const int layer = LayerNamed("FirstPersonWeapon");
    return layer;
}

int SnappingPointLayer() {
    static const int layer = LayerNamed("SnappingPoint");
    return layer;
}

int OccluderCollidersLayer() {
    static const int layer = LayerNamed("Occluder Colliders");
    return layer;
}

int HeadShotLayer() {
    static const int layer = LayerNamed("HeadShot");
    return layer;
}

int NoHitboxLayer() {
    static const int layer = LayerNamed("NoHitbox");
    return layer;
}

int GizmosLayer() {
    static const int layer = LayerNamed("Gizmo");
    return layer;
}

LayerMask AssetLayerMask() {
    return LayerMask::Of(AssetLayer()) | FactionAssetLayerMask();
}

LayerMask WorldLayerMask() {
    // Starts from AssetLayer() alone, because AssetLayerMask() would bring the faction layer in.
    return LayerMask::Of(AssetLayer()) | GroundLayerMask();
}

LayerMask GroundAndAssetLayerMask() {
    // Three layers in all: AssetLayerMask() already holds the asset and faction layers, and the
    // ground is added.
    return AssetLayerMask() | GroundLayerMask();
}

LayerMask FactionAssetLayerMask() {
    return LayerMask::Of(FactionAssetLayer());
}

LayerMask GroundLayerMask() {
    return LayerMask::Of(GroundLayer());
}

LayerMask WaterLayerMask() {
    return LayerMask::Of(WaterLayer());
}

LayerMask AssetDragLayerMask() {
    return LayerMask::Of(AssetDragLayer());
}

LayerMask ProjectileLayerMask() {
    return LayerMask::Of(ProjectileLayer());
}

LayerMask PickupLayerMask() {
    return LayerMask::Of(PickupLayer());
}

LayerMask ChunkOverlapLayerMask() {
    return LayerMask::Of(ChunkOverlapLayer());
}

LayerMask SnappingPointLayerMask() {
    return LayerMask::Of(SnappingPointLayer());
}

LayerMask HeadShotLayerMask() {
    return LayerMask::Of(HeadShotLayer());
}

LayerMask OccluderCollidersLayerMask() {
    return LayerMask::Of(OccluderCollidersLayer());
}

LayerMask GizmoLayerMask() {
    return LayerMask::Of(GizmosLayer());
}

}  // namespace tavrik::TavrikLayers
