#pragma once

#include <memory>

#include "engine/math/vector.h"
#include "engine/object/ref.h"

namespace tavrik {

class SoundClip;
class SoundSource;
class Transform;
class X_Drive_Car;
enum class EngineState;
struct CarInput;
template <class T>
class Fields;

/// The sound of a car's engine: a start-up clip, three loops that follow the pedal and the engine speed, a reversing
/// sound and the squeal of a hard turn. The car's drive holds it and calls it.
struct CarAudio {
    static void Describe(Fields<CarAudio>& fields);

    std::shared_ptr<SoundClip> engineStartClip;
    std::shared_ptr<SoundClip> engineOnClip;
    std::shared_ptr<SoundClip> engineOffClip;
    std::shared_ptr<SoundClip> engineIdleClip;
    std::shared_ptr<SoundClip> reversingClip;
    std::shared_ptr<SoundClip> stearingClip;
    float maxEngineRPM = 500;
    float minEngineSoundPitch = 0.75f;
    float maxEngineSoundPitch = 1.75f;

    // None until the engine has started.
    Ref<SoundSource> engineOnSound;
    Ref<SoundSource> engineOffSound;
    Ref<SoundSource> engineIdleSound;
    Ref<SoundSource> reversingSound;
    Ref<SoundSource> steeringSound;
    float engineRPM = 0;

    float MaxEngineRPM() const { return maxEngineRPM; }
    void StartEngine(Vector3 position);
    void InitializeEngine(Transform& carTransform);
    void ApplyEngineSound(const X_Drive_Car& car, const CarInput& input, EngineState engineState, bool canControl);
    /// Gives the sources back to the pool, and forgets them.
    void Stop();

private:
    void UpdateEngineLayers(const CarInput& input);
    void UpdateReverse(const X_Drive_Car& car);
    void UpdateSteering(const X_Drive_Car& car, const CarInput& input);
};

}  // namespace tavrik
