#pragma once

#include <optional>

#include "engine/math/color.h"

namespace tavrik {

class X_Asset;

/// The desktop editor's outlines around the selected and the hovered assets, drawn by `PostOutlineCamera`. Where the
/// editor uses no outlines (`SelectAndDrag::UseOutline`), these do nothing.
namespace SelectionOutline {

/// Outlines it in that colour, or takes its outline off.
void Set(X_Asset* asset, std::optional<Color> colour);
/// In the selection's colour.
void Select(X_Asset* asset);
/// Takes it off, unless the asset is still selected.
void Unselect(X_Asset* asset);

}  // namespace SelectionOutline
}  // namespace tavrik
