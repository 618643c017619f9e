/*
 * Shows a shot's flash at a random roll about its z axis and hides it again after DURATION.
 */
#include "assets/weapons/projectiles/muzzle_flash.h"

#include "engine/math/random.h"
#include "engine/render/effects/particle_system.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(MuzzleFlash);

void MuzzleFlash::Describe(Fields<MuzzleFlash>& fields) {
    fields.Add("particles", &MuzzleFlash::particles);
}

void MuzzleFlash::Flash() {
    sceneObject->SetActive(true);
    transform->Rotate(Quaternion::Euler(0, 0, Random::Range(0.0f, 360.0f)));
    if (sceneObject->IsActiveInHierarchy()) {
        StartRoutine(HideSoon());
    } else {
        // Under an inactive parent the flash is dropped at once; left switched on, it would appear
        // when the parent is next activated.
        Hide();
    }
    if (particles) {
        particles->Play();
    }
}

Task<> MuzzleFlash::HideSoon() {
    co_await Seconds(DURATION);
    Hide();
}

void MuzzleFlash::Hide() {
    sceneObject->SetActive(false);
}

}  // namespace tavrik
