/*
 * Converts a linear volume to mixer decibels: 1 gives 0, and 0.1 gives -20.
 */
#include "core/sound/master_level.h"

#include <cmath>

#include "core/config/constants.h"
#include "engine/audio/mixer.h"

namespace tavrik {

void SetMasterLevel(float volume) {
    // The logarithm of 0 is minus infinity, so 0 takes SilentDecibels instead.
    Mixer::SetDecibels(AudioMixerGroupConstants::MasterVolumeParameterName,
                       volume > 0 ? 20 * std::log10(volume) : Mixer::SilentDecibels);
}

}  // namespace tavrik
