#pragma once

#include <memory>

#include "engine/math/geometry.h"

namespace tavrik {

class Camera;
class Material;
class Mesh;
class SceneObject;
struct Picture;
template <class T>
class Ref;

/// `Automatic` is `Multisample` on a graphics card and in pictures, and `Fast` where the processor draws.
enum class AntiAliasing { Automatic, Off, Fast, Multisample };

struct GraphicsSettings {
    AntiAliasing antiAliasing = AntiAliasing::Automatic;
    bool shadows = true;
    float shadowDistance = 45;
};

struct DrawStatistics {
    int drawCalls = 0;
    long triangles = 0;
    int readBacks = 0;  ///< Of pixels from a target, each of which waits for what is being drawn into it.
};

/// Drawing whole frames. Whatever first needs OpenGL uses the thread's current context (ES 3.0), or else makes one that
/// needs no display; so a window must be opened before anything is drawn, and its context kept to the end.
namespace Graphics {

GraphicsSettings& Settings();
/// Since the last frame began.
DrawStatistics& Statistics();

/// The cameras, then the overlay, into that area of the current context's own buffer, which needs a depth buffer and no
/// samples. What lies outside the area is black. With `Fast` smoothing, the cameras' part is their picture of the frame
/// before whenever there is one of the same size and cameras, so that the processor's threads can finish a picture
/// while the next is begun; the overlay is always of this frame.
void DrawToWindow(Rect area);
/// The same frame into a screen that nobody sees, without waiting for it.
void DrawOffScreen(int width, int height);
/// Waits until everything is drawn.
void Finish();
/// The world as it is now, with the overlay, as an opaque picture.
Picture DrawToPicture(int width, int height);
/// Whether this frame's drawing is going to show the cameras' picture of the frame before.
bool ShowsFrameBefore();

/// Has every camera draw the mesh in this frame only.
void DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4& transform, std::shared_ptr<Material> material, int layer = 0);

/// A box around the enabled meshes of the object and its active descendants; the object's position when it has none.
Bounds MeasureMeshes(const SceneObject& object);
/// Adds what the scene lacks to look at the object: a camera that frames it from the front (-z), and a sun.
Ref<Camera> FrameAndLight(SceneObject& object);

}  // namespace Graphics
}  // namespace tavrik
