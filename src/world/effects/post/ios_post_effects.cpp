/*
 * Redirects a camera into a buffer, makes a blurred glow from that buffer and draws both to the
 * screen. IOSPostEffects owns the buffers and a material copy that refers to them, and remakes
 * them when the screen size changes. IOSPostEffectsFinalBlit sits on a second camera: when that
 * camera has drawn, it calls Capture to fill the blur buffers and then Show to cover the screen.
 * The two meet through IsRunning, which tells whether the first camera still draws into the
 * buffer. Shader settings go through global values, which all pipelines share.
 */
#include "world/effects/post/ios_post_effects.h"

#include <algorithm>

#include "core/config/edition.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/draw_context.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

/// Where nothing is in focus, as far as a player's camera usually is from the player.
constexpr float UsualFocusDistance = 10;

// Sizes are raised to at least 1, because the divisions in SizesFor can reach 0: a capture width
// of 2 gives 2 / 4 = 0. Clamping keeps a blur that samples past one edge from picking up the
// opposite edge.
std::shared_ptr<Texture> MakeBuffer(IOSPostEffects::Size size) {
    auto buffer = Texture::CreateTarget(std::max(size.width, 1), std::max(size.height, 1));
    buffer->filter = TextureFilter::Linear;
    buffer->wrap = TextureWrap::Clamp;
    return buffer;
}

/// Draws the source into the target through that pass of the material; without a source, the pass reads only the
/// material's own pictures.
void DrawPass(const Material& material, int pass, const std::shared_ptr<Texture>& source, Texture& target) {
    // The source travels with this one draw and not in the material, so consecutive passes can
    // read different pictures through the same material.
    ShaderValues values;
    if (source) {
        values.Set("_MainTex", source);
    }
    DrawContext(target).Cover(material, pass, &values);
}

}  // namespace

TAVRIK_REGISTER(IOSPostEffects);
TAVRIK_REGISTER(IOSPostEffectsFinalBlit);

void IOSPostEffects::Describe(Fields<IOSPostEffects>& fields) {
    fields.Requires<Camera>();
    fields.Add("UseIOSPostEffects", &IOSPostEffects::UseIOSPostEffects);
    fields.Add("cheapPostEffects", &IOSPostEffects::cheapPostEffects);
    fields.Add("cameraBlitMat", &IOSPostEffects::cameraBlitMat);
    fields.Add("focusTransform", &IOSPostEffects::focusTransform);
    fields.Add("DOFApature", &IOSPostEffects::DOFApature);
    fields.Add("bloomStrength", &IOSPostEffects::bloomStrength);
    fields.Add("bloomCutoff", &IOSPostEffects::bloomCutoff);
    fields.Add("useCustomCamerabufferSize", &IOSPostEffects::useCustomCamerabufferSize);
    fields.Add("cameraBufferWidth", &IOSPostEffects::cameraBufferWidth);
    fields.Add("cameraBufferHeight", &IOSPostEffects::cameraBufferHeight);
    fields.Add("CaptureBufferWidth", &IOSPostEffects::CaptureBufferWidth);
    fields.Add("CaptureBufferHeight", &IOSPostEffects::CaptureBufferHeight);
    fields.Add("SquareLowerDownSampleBuffers", &IOSPostEffects::SquareLowerDownSampleBuffers);
}

IOSPostEffects::BufferSizes IOSPostEffects::SizesFor(Size screen) const {
    BufferSizes sizes;
    if (useCustomCamerabufferSize) {
        const int longest = std::max(cameraBufferWidth, cameraBufferHeight);
        const bool isWide = screen.width >= screen.height;
        // The product comes before the division, as the ratio of the sides alone would round down
        // to 0. With the default 1024 by 512 and a screen of 1170 by 2532, this is 1024 * 1170 /
        // 2532 = 473, so the camera buffer is 473 by 1024. A screen without width or height would
        // divide by zero, and takes the configured shorter side instead.
        const int across =
            screen.width > 0 && screen.height > 0
                ? std::max(1, longest * std::min(screen.width, screen.height) / std::max(screen.width, screen.height))
                : std::min(cameraBufferWidth, cameraBufferHeight);
        sizes.camera = isWide ? Size{longest, across} : Size{across, longest};
    } else {
        sizes.camera = screen;
    }
    sizes.d = {CaptureBufferWidth / 2, CaptureBufferHeight / 2};
    if (!cheapPostEffects) {
        if (!useCustomCamerabufferSize) {
            sizes.a = {CaptureBufferWidth, CaptureBufferHeight};
        }
        // With the default 512 by 256 capture size, the square setting gives b 256 by 256 and c
        // 128 by 128; without it they are 256 by 128 and 128 by 64.
        const int base = SquareLowerDownSampleBuffers ? CaptureBufferWidth : CaptureBufferHeight;
        sizes.b = {CaptureBufferWidth / 2, base / 2};
        sizes.c = {CaptureBufferWidth / 4, base / 4};
    }
    return sizes;
}

// Comparing the target matters as well as the flags: once something else has redirected the
// camera, the buffer no longer receives the picture and must not be shown.
bool IOSPostEffects::IsRunning() const {
    return UseIOSPostEffects && IsActiveAndEnabled() && cameraRenderTexture && _cam &&
           _cam->target == cameraRenderTexture;
}

void IOSPostEffects::OnWake() {
    _cam = GetComponent<Camera>();
    // A phone's pipeline: the desktop editions show the world as it is drawn.
    if (!UseIOSPostEffects || !cameraBlitMat || !TavrikPlatform::IsMobile()) {
        // Clearing the flag keeps the other methods from using the material and buffers, which are
        // not made in this case.
        UseIOSPostEffects = false;
        return;
    }
    // The copy lets each pipeline bind its own buffers without changing the material that others
    // may share.
    material = cameraBlitMat->Copy();
    MakeBuffers();
}

void IOSPostEffects::MakeBuffers() {
    const Size screen{Screen::Width(), Screen::Height()};
    const BufferSizes sizes = SizesFor(screen);
    madeFor = screen;
    cameraRenderTexture = MakeBuffer(sizes.camera);
    customGrabRenderTextureD = MakeBuffer(sizes.d);
    // The material and the global values hold references to the buffers, so they must be set again
    // each time the buffers are replaced, or the passes would go on reading the old ones.
    material->Set("_BlurTexD", customGrabRenderTextureD);
    std::shared_ptr<Texture> captureSource = cameraRenderTexture;
    if (cheapPostEffects) {
        captureSource = customGrabRenderTextureD;
        // Nothing blurred to take the far view from: it takes the glow's own softness.
        material->Set("_BlurTexA", customGrabRenderTextureD);
    } else {
        if (!useCustomCamerabufferSize) {
            customGrabRenderTextureA = MakeBuffer(sizes.a);
            captureSource = customGrabRenderTextureA;
        }
        customGrabRenderTextureB = MakeBuffer(sizes.b);
        customGrabRenderTextureC = MakeBuffer(sizes.c);
        material->Set("_BlurTexA", customGrabRenderTextureB);
        material->Set("_BlurTexB", customGrabRenderTextureC);
    }
    ShaderValues::Global().Set("_CaptureTex", captureSource);
    // While the component is disabled the camera keeps its present target, and OnEnable redirects
    // it later.
    if (IsEnabled() && _cam) {
        _cam->target = cameraRenderTexture;
        _cam->targetStandsForScreen = true;
    }
}

void IOSPostEffects::OnEnable() {
    if (UseIOSPostEffects && _cam && cameraRenderTexture) {
        // The screen may have changed since the buffers were made, so they are brought up to date
        // before the camera is pointed at them.
        if (madeFor != Size{Screen::Width(), Screen::Height()}) {
            MakeBuffers();
        }
        _cam->target = cameraRenderTexture;
        _cam->targetStandsForScreen = true;
    }
}

void IOSPostEffects::OnDisable() {
    // Only a target that this component set is taken back; one that was put there by something
    // else stays.
    if (_cam && cameraRenderTexture && _cam->target == cameraRenderTexture) {
        _cam->target = nullptr;
        _cam->targetStandsForScreen = false;
    }
}

void IOSPostEffects::OnFirstFrame() {
    _transform = transform;
    // These three are sent once, so changing the fields after the first frame does not alter the
    // picture.
    ShaderValues& global = ShaderValues::Global();
    global.Set("_BloomCutoff", bloomCutoff);
    global.Set("_BloomStrength", bloomStrength);
    global.Set("_DOFApature", DOFApature);
}

void IOSPostEffects::LateUpdate() {
    // A phone turned, or a window resized, gets buffers of its new shape.
    if (UseIOSPostEffects && material && madeFor != Size{Screen::Width(), Screen::Height()}) {
        MakeBuffers();
    }
}

void IOSPostEffects::Capture() {
    if (!IsRunning()) {
        return;
    }
    // Capture is called from another component's camera and may come before OnFirstFrame has
    // stored the transform.
    const Vector3 eye = _transform ? _transform->Position() : transform->Position();
    ShaderValues::Global().Set("_DepthFar",
                               focusTransform ? Distance(eye, focusTransform->Position()) : UsualFocusDistance);
    if (cheapPostEffects) {
        DrawPass(*material, 4, cameraRenderTexture, *customGrabRenderTextureD);
        return;
    }
    std::shared_ptr<Texture> source = cameraRenderTexture;
    // This buffer exists only when the camera buffer follows the screen size. With a custom size,
    // the shrinking starts from the camera buffer directly.
    if (customGrabRenderTextureA) {
        DrawPass(*material, 1, cameraRenderTexture, *customGrabRenderTextureA);
        source = customGrabRenderTextureA;
    }
    DrawPass(*material, 1, source, *customGrabRenderTextureB);
    DrawPass(*material, 1, customGrabRenderTextureB, *customGrabRenderTextureC);
    // This pass reads the two blurred pictures through the material, so it has to follow the draws
    // that fill them.
    DrawPass(*material, 0, nullptr, *customGrabRenderTextureD);
}

void IOSPostEffects::Show(DrawContext& screen) {
    if (IsRunning()) {
        ShaderValues values;
        values.Set("_MainTex", cameraRenderTexture);
        screen.Cover(*material, 3, &values);
    }
}

void IOSPostEffectsFinalBlit::Describe(Fields<IOSPostEffectsFinalBlit>& fields) {
    fields.Requires<Camera>();
    fields.Add("iOSPostEffects", &IOSPostEffectsFinalBlit::iOSPostEffects);
}

void IOSPostEffectsFinalBlit::OnEnable() {
    GetComponent<Camera>()->drawn.Add(this, &IOSPostEffectsFinalBlit::Draw);
}

void IOSPostEffectsFinalBlit::OnDisable() {
    if (const Ref<Camera> camera = GetComponent<Camera>()) {
        camera->drawn.Remove(this, &IOSPostEffectsFinalBlit::Draw);
    }
}

void IOSPostEffectsFinalBlit::OnFirstFrame() {
    if (!iOSPostEffects) {
        iOSPostEffects = FindPipeline();
    }
    LateUpdate();
}

void IOSPostEffectsFinalBlit::LateUpdate() {
    // The game changes cameras between editing, playing and vehicles: each has its own pipeline.
    if (!iOSPostEffects || !iOSPostEffects->IsRunning()) {
        iOSPostEffects = FindPipeline();
    }
    // Only the camera is switched off, not this component, so LateUpdate keeps looking and can
    // switch it on again when a pipeline starts.
    GetComponent<Camera>()->SetEnabled(iOSPostEffects != nullptr);
}

void IOSPostEffectsFinalBlit::Draw(DrawContext& context) {
    if (iOSPostEffects && iOSPostEffects->IsRunning()) {
        // Capture goes first, because the glow that Show adds comes from the buffers it fills.
        iOSPostEffects->Capture();
        iOSPostEffects->Show(context);
    }
}

Ref<IOSPostEffects> IOSPostEffectsFinalBlit::FindPipeline() {
    Ref<IOSPostEffects> found;
    if (const Ref<Camera> main = Camera::Main()) {
        found = main->GetComponent<IOSPostEffects>();
    } else if (const Ref<SceneObject> named = SceneObject::Find("Main Camera")) {
        found = named->GetComponent<IOSPostEffects>();
    }
    return found && found->IsRunning() ? found : nullptr;
}

}  // namespace tavrik
