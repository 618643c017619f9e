#pragma once

namespace tavrik {

class X_Asset;
struct AssetPose;

enum class UndoType { Lifting, MovingSimple, Rotate, Scale };

/// Turns the end of a drag on a gizmo's handle into an undo step and a counted edit.
namespace GizmosUndoController {

void StopDrag(X_Asset* asset, UndoType type, const AssetPose& previous);

}  // namespace GizmosUndoController

}  // namespace tavrik
