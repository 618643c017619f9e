#pragma once

#include "engine/scene/component.h"

namespace tavrik {

class Camera;
class DrawContext;
class Material;
class Texture;

/// The phone's cheap bloom: the camera on its object draws into a buffer, which is shrunk into small blurred pictures
/// of its glow; `IOSPostEffectsFinalBlit` then shows the buffer on the screen with the glow added, through the passes
/// of one material (0 combines the blurred pictures, 1 shrinks, 3 shows, 4 is the cheap glow).
class IOSPostEffects : public Component {
public:
    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };
    struct BufferSizes {
        Size camera;
        Size a;  ///< None when the camera buffer itself is the capture source, or in the cheap variant.
        Size b;  ///< None in the cheap variant, as is c.
        Size c;
        Size d;
    };

    static void Describe(Fields<IOSPostEffects>& fields);
    /// For a screen of that size. With the custom size, the camera buffer keeps the longer of its width and height on
    /// the longer side of the screen, at the screen's shape, so that no shape of screen shows the world squashed.
    BufferSizes SizesFor(Size screen) const;

    bool UseIOSPostEffects = true;
    bool cheapPostEffects = false;  ///< One step to the glow, without the blur chain.
    std::shared_ptr<Material> cameraBlitMat;
    Ref<Transform> focusTransform;
    float DOFApature = 1;
    float bloomStrength = 0.45f;
    float bloomCutoff = 0.4f;
    bool useCustomCamerabufferSize = true;
    int cameraBufferWidth = 1024;
    int cameraBufferHeight = 512;
    int CaptureBufferWidth = 512;
    int CaptureBufferHeight = 256;
    bool SquareLowerDownSampleBuffers = true;

    std::shared_ptr<Texture> cameraRenderTexture;
    std::shared_ptr<Texture> customGrabRenderTextureA;
    std::shared_ptr<Texture> customGrabRenderTextureB;
    std::shared_ptr<Texture> customGrabRenderTextureC;
    std::shared_ptr<Texture> customGrabRenderTextureD;

    /// Whether the camera draws into the buffer.
    bool IsRunning() const;
    /// After the camera has drawn: shrinks its picture into the blur buffers.
    void Capture();
    /// Onto the screen, with the glow.
    void Show(DrawContext& screen);

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    void LateUpdate() override;
    /// Makes the buffers for the screen as it is, when they are not already of its shape.
    void MakeBuffers();

    Ref<Camera> _cam;
    Ref<Transform> _transform;
    std::shared_ptr<Material> material;  ///< Its own copy of `cameraBlitMat`, holding its buffers.
    Size madeFor;                        ///< The screen size that the buffers were made for.
};

/// On a camera that draws after the one with `IOSPostEffects`: shows that one's picture on the screen, with its glow.
/// Its own camera draws only while there is a pipeline to show.
class IOSPostEffectsFinalBlit : public Component {
public:
    static void Describe(Fields<IOSPostEffectsFinalBlit>& fields);

    Ref<IOSPostEffects> iOSPostEffects;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    void LateUpdate() override;
    void Draw(DrawContext& context);
    /// That of the main camera, else that of the object named "Main Camera"; null when neither has one running.
    static Ref<IOSPostEffects> FindPipeline();
};

}  // namespace tavrik
