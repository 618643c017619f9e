/*
 * Waits on the splash scene and then loads the bootstrap scene in its place.
 */
#include "app/splash_screen_custom.h"

#include "core/config/scene_name.h"
#include "engine/templates/fields.h"
#include "engine/templates/scene_loading.h"

namespace tavrik {

TAVRIK_REGISTER(SplashScreenCustom);

void SplashScreenCustom::Describe(Fields<SplashScreenCustom>& fields) {
    // The text is the name under which the field is described, so it must match stored data.
    fields.Add("delaytoLoad", &SplashScreenCustom::delaytoLoad);
}

void SplashScreenCustom::OnFirstFrame() {
    // Run as a routine, so frames go on during the wait.
    StartRoutine(MoveOn());
}

Task<> SplashScreenCustom::MoveOn() {
    co_await Seconds(delaytoLoad);
    LoadSceneAsync(SceneName::Bootstrap, SceneLoadMode::Single);
}

}  // namespace tavrik
