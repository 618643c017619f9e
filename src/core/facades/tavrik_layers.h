#pragma once

#include "engine/scene/layer_mask.h"

namespace tavrik {

/// The game's layers, as content/config/layers.xml numbers them, and the masks that its queries use.
namespace TavrikLayers {

inline constexpr const char* AssetLayerName = "X_Asset";
inline constexpr const char* GroundLayerName = "Ground";

int IgnoreRaycastLayer();
int AssetLayer();
int FactionAssetLayer();
int AssetDragLayer();
int GroundLayer();
int WaterLayer();
int PortraitLayer();
int SlingshotLayer();
int ProjectileLayer();
int PickupLayer();
int ChunkOverlapLayer();
int DeadAssetLayer();
int FirstPersonWeaponLayer();
int SnappingPointLayer();
int OccluderCollidersLayer();
int HeadShotLayer();
int NoHitboxLayer();
int GizmosLayer();

/// Assets, faction assets included.
LayerMask AssetLayerMask();
/// What a character stands on: the ground and assets, but no faction assets.
LayerMask WorldLayerMask();
/// The ground and assets, faction assets included.
LayerMask GroundAndAssetLayerMask();

LayerMask FactionAssetLayerMask();
LayerMask GroundLayerMask();
LayerMask WaterLayerMask();
LayerMask AssetDragLayerMask();
LayerMask ProjectileLayerMask();
LayerMask PickupLayerMask();
LayerMask ChunkOverlapLayerMask();
LayerMask SnappingPointLayerMask();
LayerMask HeadShotLayerMask();
LayerMask OccluderCollidersLayerMask();
LayerMask GizmoLayerMask();

}  // namespace TavrikLayers

namespace Layers = TavrikLayers;

}  // namespace tavrik
