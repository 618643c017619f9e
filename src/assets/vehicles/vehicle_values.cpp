/*
 * Moves a drive's three creator values to and from a save record, and hands a borrowed sound back
 * to the pool. DriveValues holds references, so Load writes straight into the fields of the car or
 * tank that built it.
 */
#include "assets/vehicles/vehicle_values.h"

#include <cmath>

#include "assets/model/x_asset.h"
#include "core/sound/sound_manager.h"
#include "engine/audio/sound_source.h"
#include "savegames/records/save_game_asset.h"

namespace tavrik {
namespace {

constexpr const char* MaxSpeedKey = "CustomMaxSpeed";
constexpr const char* AccelerationKey = "CustomAcceleration";
constexpr const char* BrakeTorqueKey = "CustomBrakeTorque";

// Zero and negative numbers pass through; only NaN and the infinities are dropped.
std::optional<float> LoadFinite(const SaveGameSceneAsset& record, const char* key) {
    const std::optional<float> value = X_Asset::LoadCustomizableFloat(record, key);
    return value && std::isfinite(*value) ? value : std::nullopt;
}

}  // namespace

void DriveValues::Save(SaveGameSceneAsset& record) const {
    X_Asset::SaveCustomizableValue(record, MaxSpeedKey, maxSpeed);
    X_Asset::SaveCustomizableValue(record, AccelerationKey, acceleration);
    X_Asset::SaveCustomizableValue(record, BrakeTorqueKey, brakeTorque);
}

void DriveValues::Load(const SaveGameSceneAsset& record) const {
    maxSpeed = LoadFinite(record, MaxSpeedKey);
    acceleration = LoadFinite(record, AccelerationKey);
    brakeTorque = LoadFinite(record, BrakeTorqueKey);
}

void GiveBackSound(Ref<SoundSource>& source) {
    // The holder's reference is emptied before the sound is touched. Without a sound manager the
    // sound is still stopped, but not pooled.
    if (Ref<SoundSource> held = std::exchange(source, nullptr)) {
        held->Stop();
        if (const Ref<SoundManager> sounds = SoundManager::Instance()) {
            sounds->PutSoundBackIntoPool(held);
        }
    }
}

}  // namespace tavrik
