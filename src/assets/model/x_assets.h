#pragma once

#include "assets/model/pack_item.h"
#include "assets/model/x_asset.h"

namespace tavrik {
}  // namespace tavrik
