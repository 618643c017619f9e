#pragma once

#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/layer_mask.h"

namespace tavrik {

class DrawContext;
class Texture;
struct Picture;

/// What lies behind a camera's objects. `Depth` keeps the picture of the cameras before it, and draws in front of it.
enum class CameraClear { Sky, Color, Depth, Nothing };

/// Looks along its object's +z. Screen points are pixels from the lower left, and viewport points run 0..1; the z of
/// either is the distance in front of the camera.
class Camera : public Component {
public:
    static void Describe(Fields<Camera>& fields);
    /// The enabled ones, in the order they draw.
    static std::vector<Camera*> All();
    /// The enabled one tagged "MainCamera", else the first that draws to the screen; may be empty.
    static Ref<Camera> Main();

    float fieldOfView = 60;  ///< From bottom to top.
    bool orthographic = false;
    float orthographicSize = 5;  ///< Half the height that it shows.
    float nearDistance = 0.3f;
    float farDistance = 1000;
    LayerMask layers = LayerMask::All;
    CameraClear clear = CameraClear::Sky;
    Color background{0.07f, 0.08f, 0.12f};
    int order = 0;  ///< A higher one draws later.
    Rect viewport{0, 0, 1, 1};
    std::shared_ptr<Texture> target;  ///< Drawn into in place of the screen.
    /// The target is a picture of the whole screen that something shows later, as a post effect does: screen points
    /// and the aspect stay the screen's whatever the target's size.
    bool targetStandsForScreen = false;
    bool showsShadows = true;
    bool showsFog = true;

    /// Before it draws anything, its shadows included, with its view set: where the processor draws, passes into other
    /// targets that its `drawn` then reads are best drawn here, so that reading them waits for nothing of its own.
    Event<DrawContext&> drawing;
    /// After everything else that it draws, with its view still set.
    Event<DrawContext&> drawn;

    /// The part of the screen or target that it fills.
    Rect PixelRect() const;
    float Aspect() const;
    Matrix4 WorldToView() const;
    Matrix4 Projection(float aspect) const;
    Matrix4 Projection() const { return Projection(Aspect()); }
    Matrix4 WorldToClip() const { return Projection() * WorldToView(); }
    Frustum GetFrustum() const { return Frustum::From(WorldToClip()); }

    Vector3 WorldToViewport(Vector3 point) const;
    Vector3 WorldToScreen(Vector3 point) const;
    Vector3 ViewportToWorld(Vector3 point) const;
    Vector3 ScreenToWorld(Vector3 point) const;
    Vector2 ScreenToViewport(Vector2 point) const;
    Vector2 ViewportToScreen(Vector2 point) const;
    /// These start on the near plane.
    Ray ViewportRay(Vector2 point) const;
    Ray ScreenRay(Vector2 point) const { return ViewportRay(ScreenToViewport(point)); }

    /// Draws into its target now, also when it is disabled.
    void Render();
    /// Draws into that target now, in place of its own, as for a picture: see `ReadPictureLater`.
    void RenderInto(const std::shared_ptr<Texture>& into);
    /// What it sees, without the overlay. With a clear background, the picture has one too.
    Picture TakePicture(int width, int height);
    /// Moves it along its line of sight until the box just fills its view, with that much room around it.
    void Frame(const Bounds& bounds, float margin = 1.1f);

private:
    void OnEnable() override;
    void OnDisable() override;
    /// Half the width and height that it sees at that distance.
    Vector2 HalfViewAt(float distance) const;
};

}  // namespace tavrik
