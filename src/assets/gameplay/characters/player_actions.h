#pragma once

namespace tavrik {

/// What an interaction does.
enum class PlayerActions { None, Mount, Dialogue, PickupWeapon, ExchangeItem, Door, DoorUnlock };

}  // namespace tavrik
