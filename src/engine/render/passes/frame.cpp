#include "engine/render/passes/frame.h"

#include <algorithm>
#include <list>

#include "engine/object/failure.h"
#include "engine/object/immortal.h"
#include "engine/render/camera.h"
#include "engine/render/draw_context.h"
#include "engine/render/gl/texture_store.h"
#include "engine/render/graphics.h"
#include "engine/render/passes/camera_pass.h"
#include "engine/render/renderer.h"
#include "engine/tasks/clock.h"

namespace tavrik {
namespace {

/// The buffers in which cameras draw before their edges are smoothed, and the target that a camera's picture of that
/// size is read from.
struct ScratchBuffers {
    std::shared_ptr<Texture> plain;
    std::optional<gl::MultisampledSurface> multisampled;
    std::shared_ptr<Texture> picture;
};

ScratchBuffers& ScratchOfSize(Vector2 size) {
    constexpr std::size_t MostSizesKept = 3;
    auto& kept = Immortal<std::list<ScratchBuffers>>();
    const auto found =
        std::ranges::find(kept, size, [](const ScratchBuffers& buffers) { return buffers.plain->Size(); });
    if (found != kept.end()) {
        kept.splice(kept.begin(), kept, found);
    } else {
        auto plain = Texture::CreateTarget(RoundToInt(size.x), RoundToInt(size.y));
        kept.resize(std::min(kept.size(), MostSizesKept - 1));
        kept.emplace_front().plain = std::move(plain);
    }
    return kept.front();
}

/// Where the processor draws, a frame's cameras draw into one of two buffers while the other, which holds the frame
/// before, is smoothed onto the screen: smoothing a picture in the frame that draws it would keep the main thread idle
/// until the last pixel thread has finished it. So the screen shows the world a frame late, as a graphics card with a
/// frame queued does, and the overlay over it as it is now. Whatever would make the earlier picture wrong rather than
/// late (the first frame, a frame left out, another size or other cameras) has the frame smooth its own picture.
class FrameBehind {
public:
    struct Buffers {
        std::shared_ptr<Texture> drawn;     ///< Where this frame's cameras draw.
        std::shared_ptr<Texture> smoothed;  ///< What goes onto the screen; `drawn` itself when nothing can stand in.
    };

    Buffers Next(Vector2 size, std::span<const Ref<const Camera>> cameras) {
        const bool follows = StandsFor(cameras) && buffers[latest]->Size() == size;
        latest = 1 - latest;
        std::shared_ptr<Texture>& drawn = buffers[latest];
        if (!drawn) {
            drawn = Texture::CreateTarget(RoundToInt(size.x), RoundToInt(size.y));
        }
        drawn->Resize(RoundToInt(size.x), RoundToInt(size.y));
        latestFrame = Clock::FrameCount();
        latestShots = ShotsOf(cameras);
        return {drawn, follows ? buffers[1 - latest] : drawn};
    }

    /// After a frame drawn otherwise.
    void Forget() { latestFrame = -1; }

    /// Whether it holds the picture that these cameras drew in the frame before.
    bool StandsFor(std::span<const Ref<const Camera>> cameras) const {
        return latestFrame >= 0 && latestFrame == Clock::FrameCount() - 1 && ShotsOf(cameras) == latestShots;
    }

private:
    struct Shot {
        int camera = 0;
        Rect viewport;
        bool operator==(const Shot&) const = default;
    };

    static std::vector<Shot> ShotsOf(std::span<const Ref<const Camera>> cameras) {
        std::vector<Shot> shots;
        for (const Camera* camera : cameras) {
            shots.push_back(camera ? Shot{camera->InstanceId(), camera->viewport} : Shot{});
        }
        return shots;
    }

    std::shared_ptr<Texture> buffers[2];
    int latest = 0;
    std::int64_t latestFrame = -1;
    std::vector<Shot> latestShots;
};

AntiAliasing ChooseAntiAliasing(DrawPurpose purpose) {
    const AntiAliasing chosen = Graphics::Settings().antiAliasing;
    if (chosen != AntiAliasing::Automatic) {
        return chosen;
    }
    return purpose == DrawPurpose::Frame && gl::IsSoftware() ? AntiAliasing::Fast : AntiAliasing::Multisample;
}

/// Whether it leaves nothing of what was drawn before it.
bool CoversEverything(const Camera& camera) {
    const bool clears = camera.clear == CameraClear::Sky || camera.clear == CameraClear::Color;
    return clears && camera.viewport == Rect{0, 0, 1, 1};
}

/// Those that draw to the screen, from the last that covers it all.
std::vector<Ref<const Camera>> ScreenCameras() {
    std::vector<Ref<const Camera>> onScreen;
    for (const Camera* camera : Camera::All()) {
        if (camera->target) {
            continue;
        }
        if (CoversEverything(*camera)) {
            onScreen.clear();
        }
        onScreen.emplace_back(camera);
    }
    return onScreen;
}

void DrawCameras(std::span<const Ref<const Camera>> cameras, const gl::Surface& surface, Rect area,
                 DrawPurpose purpose) {
    for (const Camera* camera : cameras) {
        const Rect part = camera ? Rect::FromCorners(area.Min() + camera->viewport.Min() * area.Size(),
                                                     area.Min() + camera->viewport.Max() * area.Size())
                                 : Rect();
        if (!part.IsEmpty()) {
            DrawContext context(surface, part);
            Guarded(camera, "drawing", [&] { DrawCameraView(*camera, context, purpose); });
        }
    }
}

/// Replaces all of the area. Given a `FrameBehind`, it may show the cameras' picture of the frame before.
void DrawCamerasSmoothly(std::span<const Ref<const Camera>> cameras, const gl::Surface& surface, Rect area,
                         DrawPurpose purpose, FrameBehind* behind = nullptr) {
    const auto drawInto = [&](const gl::Surface& canvas, Rect part) {
        if (cameras.empty() || !CoversEverything(*cameras.front())) {
            DrawContext(canvas, part).Clear(Color::Black);
        }
        DrawCameras(cameras, canvas, part, purpose);
    };
    const AntiAliasing antiAliasing = ChooseAntiAliasing(purpose);
    // Behind a menu there is often nothing whose edges could be smoothed, and a camera that sees no layer only shows
    // pictures, such as that of a post effect, which were smoothed when they were drawn.
    const bool seesNothing =
        std::ranges::all_of(cameras, [](const Camera* camera) { return !camera || camera->layers == LayerMask::None; });
    const bool isBare = seesNothing || (purpose == DrawPurpose::Frame && Renderer::All().empty());
    const bool drawsBehind = behind && antiAliasing == AntiAliasing::Fast && !isBare;
    if (behind && !drawsBehind) {
        behind->Forget();
    }
    if (antiAliasing == AntiAliasing::Off || isBare) {
        drawInto(surface, area);
        return;
    }

    if (antiAliasing == AntiAliasing::Fast) {
        static const auto smoothEdges = Material::Create("smooth_edges");
        FrameBehind::Buffers buffers;
        if (drawsBehind) {
            buffers = behind->Next(area.Size(), cameras);
        } else {
            buffers.drawn = buffers.smoothed = ScratchOfSize(area.Size()).plain;
        }
        const gl::Surface& plain = gl::TextureStore::SurfaceOf(*buffers.drawn);
        drawInto(plain, plain.Area());
        DrawContext context(surface, area);
        context.values.Set("uPicture", buffers.smoothed);
        context.Cover(*smoothEdges);
        return;
    }
    ScratchBuffers& scratch = ScratchOfSize(area.Size());
    const Rect whole = Rect::FromCorners({}, scratch.plain->Size());
    if (!scratch.multisampled) {
        scratch.multisampled.emplace(scratch.plain->Width(), scratch.plain->Height());
    }
    drawInto(scratch.multisampled->surface, whole);
    // A target of our own has the samples' format, and so takes them straight; the window's may not.
    if (surface.framebuffer != 0 && area == surface.Area()) {
        scratch.multisampled->surface.CopyTo(surface, area);
        return;
    }
    const gl::Surface& plain = gl::TextureStore::SurfaceOf(*scratch.plain);
    scratch.multisampled->surface.CopyTo(plain, whole);
    plain.CopyTo(surface, area);
}

}  // namespace

std::shared_ptr<Texture> PictureTarget(int width, int height) {
    ScratchBuffers& scratch = ScratchOfSize({static_cast<float>(width), static_cast<float>(height)});
    if (!scratch.picture) {
        scratch.picture = Texture::CreateTarget(width, height);
    }
    return scratch.picture;
}

void DrawCameraIntoTarget(const Camera& camera, Texture& target, DrawPurpose purpose) {
    if (!target.IsTarget()) {
        throw std::invalid_argument("a camera's target must be made by CreateTarget");
    }
    const gl::Surface& surface = gl::TextureStore::SurfaceOf(target);
    const Ref<const Camera> only[] = {&camera};
    // A frame's picture that stands for the screen is shown through a post effect, which smooths it as it enlarges it.
    const bool isShownLater = camera.targetStandsForScreen && purpose == DrawPurpose::Frame;
    if (CoversEverything(camera) && !isShownLater) {
        DrawCamerasSmoothly(only, surface, surface.Area(), purpose);
    } else {
        DrawCameras(only, surface, surface.Area(), purpose);
    }
}

bool ScreenShowsFrameBefore() {
    return Immortal<FrameBehind>().StandsFor(ScreenCameras());
}

void DrawFrame(const gl::Surface& surface, Rect area, DrawPurpose purpose) {
    Graphics::Statistics() = {};
    for (const Camera* camera : Camera::All()) {
        if (camera->target) {
            Guarded(camera, "drawing", [&] { DrawCameraIntoTarget(*camera, *camera->target, purpose); });
        }
    }
    // A picture is of the world as it is.
    FrameBehind* behind = purpose == DrawPurpose::Frame ? &Immortal<FrameBehind>() : nullptr;
    DrawCamerasSmoothly(ScreenCameras(), surface, area, purpose, behind);
    DrawContext overlay(surface, area);
    OverlayPass::DrawAll(overlay);
}

}  // namespace tavrik
