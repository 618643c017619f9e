#include "engine/render/read_back.h"

#include "engine/render/gl/texture_store.h"
#include "engine/render/texture.h"
#include "engine/tasks/workers.h"

namespace tavrik {

Task<std::shared_ptr<const Picture>> ReadPictureLater(std::shared_ptr<const Texture> target) {
    if (!target || !target->IsTarget()) {
        throw std::invalid_argument("only a target's pixels can be read back");
    }
    const auto pending = std::make_shared<gl::PendingPixels>(gl::TextureStore::SurfaceOf(*target));
    // Not in the frame that drew it, even where the drawing is done at once.
    co_await NextFrame();
    co_await Until([pending] { return pending->IsDone(); });
    co_return co_await RunOnWorker([stored = std::make_shared<Picture>(pending->Take())] {
        StraightenAlpha(*stored);
        return std::shared_ptr<const Picture>(stored);
    });
}

}  // namespace tavrik
