#pragma once

#include "engine/scene/component.h"

namespace tavrik {

class ParticleSystem;

/// The flash of a shot. Its object is active only for that moment.
class MuzzleFlash : public Component {
public:
    static void Describe(Fields<MuzzleFlash>& fields);

    static constexpr float DURATION = 0.05f;

    void Flash();
    void Hide();

private:
    Task<> HideSoon();

    Ref<ParticleSystem> particles;
};

}  // namespace tavrik
