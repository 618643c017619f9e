#pragma once

#include "assets/gameplay/characters/x_faction_asset.h"

namespace tavrik {

/// A playable asset that stays in its place and shoots.
class X_Slingshot : public X_FactionAsset {};

}  // namespace tavrik
