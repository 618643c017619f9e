/*
 * Sends a camera's picture through a glitch material. On enabling, the camera is made to draw into
 * a texture, and a second camera, which draws no layers itself, covers the screen with that
 * texture through the material. Update fits the texture to the screen and feeds the material by
 * chance, with timers that set how often colours split and edges flip.
 */
#include "world/effects/glitch_effect.h"

#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/render/draw_context.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(GlitchEffect);

void GlitchEffect::Describe(Fields<GlitchEffect>& fields) {
    fields.Requires<Camera>();
    fields.Add("displacementMap", &GlitchEffect::displacementMap);
    fields.Add("intensity", &GlitchEffect::intensity);
    fields.Add("flipIntensity", &GlitchEffect::flipIntensity);
    fields.Add("colorIntensity", &GlitchEffect::colorIntensity);
}

// pace scales how fast time runs: at 0.5 a due time of 0.05 s takes over 0.1 s, and at 0 it is not
// reached at all. Passing resets elapsed to 0 and draws a new due time.
bool GlitchEffect::ChanceTimer::Passes(float pace, float longestWait) {
    elapsed += Clock::DeltaTime() * pace;
    if (elapsed <= due) {
        return false;
    }
    *this = {.due = Random::Value() * longestWait};
    return true;
}

void GlitchEffect::OnEnable() {
    material = Material::Create("glitch");
    const Ref<Camera> camera = GetComponent<Camera>();
    screenCamera = SceneObject::Create("GlitchScreen", transform)->AddComponent<Camera>();
    screenCamera->layers = LayerMask::None;
    screenCamera->clear = CameraClear::Nothing;
    screenCamera->order = camera->order;
    screenCamera->drawn.Add(this, &GlitchEffect::Draw);
    // The size is a placeholder that Update, called at once, corrects from the screen camera.
    camera->target = Texture::CreateTarget(1, 1);
    Update();
}

void GlitchEffect::OnDisable() {
    if (const Ref<Camera> camera = GetComponent<Camera>()) {
        camera->target = nullptr;
    }
    Destroy(screenCamera ? screenCamera->sceneObject : nullptr);
}

void GlitchEffect::Update() {
    const std::shared_ptr<Texture>& picture = GetComponent<Camera>()->target;
    if (const Vector2 size = screenCamera->PixelRect().Size(); picture->Size() != size) {
        picture->Resize(RoundToInt(size.x), RoundToInt(size.y));
    }
    material->SetMainTexture(picture);
    material->Set("_Intensity", intensity);
    material->Set("_ColorIntensity", colorIntensity);
    material->Set("_DispTex", displacementMap);
    SplitColors();
    Flip(glitchup, "flip_up", 0, 1);
    Flip(glitchdown, "flip_down", 1, -1);

    constexpr float TearChance = 0.05f;
    // At intensity 1 about one update in twenty tears.
    const bool tears = Random::Value() < intensity * TearChance;
    material->Set("displace", tears ? Random::Value() * intensity : 0);
    if (tears) {
        material->Set("scale", 1 - Random::Value() * intensity);
    }
}

void GlitchEffect::SplitColors() {
    // At zero the timer stands still, so this second test is what puts the neutral values back.
    if (flicker.Passes(colorIntensity, 1) || colorIntensity == 0) {
        const Quaternion turn = Quaternion::AngleAxis(Random::Range(0.f, 360.f) * colorIntensity, Vector3::Forward);
        material->Set("filterRadius", Random::Range(-3.f, 3.f) * colorIntensity);
        material->Set("direction", turn * Vector3::One);
    }
}

void GlitchEffect::Flip(ChanceTimer& timer, const char* edge, float rest, float direction) {
    constexpr float FlipChance = 0.1f;
    if (timer.Passes(flipIntensity, 0.1f) || flipIntensity == 0) {
        const bool flips = Random::Value() < flipIntensity * FlipChance;
        // With flipIntensity 0.4 and a draw of 0.5, flip_up becomes 0.2 and flip_down 0.8; without
        // a flip the edge returns to its rest.
        material->Set(edge, flips ? rest + direction * Random::Value() * flipIntensity : rest);
    }
}

void GlitchEffect::Draw(DrawContext& context) {
    context.Cover(*material);
}

}  // namespace tavrik
