#pragma once

namespace tavrik {

/// Sets the mixer's master group to the decibels of a volume within 0..1. At 0 it is silent.
void SetMasterLevel(float volume);

}  // namespace tavrik
