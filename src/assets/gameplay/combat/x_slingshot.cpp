/*
 * Registers X_Slingshot, which adds no members of its own to X_FactionAsset.
 */
#include "assets/gameplay/combat/x_slingshot.h"

#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(X_Slingshot);

}  // namespace tavrik
