#include "engine/render/read_back.h"

#include <mutex>

#include "engine/object/immortal.h"
#include "engine/render/gl/texture_store.h"
#include "engine/render/texture.h"
#include "engine/tasks/workers.h"

namespace tavrik {
namespace {

/// The pixels of the last picture read back that nobody holds any more, wherever it was let go. A cover is read back at
/// every save, and a new buffer of its size cost more, in fresh pages to fault in and a fill, than the reading itself.
struct SparePixels {
    std::mutex lock;
    std::vector<Color32> pixels;
};

SparePixels& Spare() {
    return Immortal<SparePixels>();
}

std::vector<Color32> TakeSpare() {
    const std::lock_guard hold(Spare().lock);
    return std::exchange(Spare().pixels, {});
}

std::shared_ptr<Picture> GivingBackItsPixels(Picture picture) {
    return {new Picture(std::move(picture)), [](Picture* done) {
                {
                    const std::lock_guard hold(Spare().lock);
                    Spare().pixels = std::move(done->pixels);
                }
                delete done;
            }};
}

}  // namespace

Task<std::shared_ptr<const Picture>> ReadPictureLater(std::shared_ptr<const Texture> target) {
    if (!target || !target->IsTarget()) {
        throw std::invalid_argument("only a target's pixels can be read back");
    }
    const auto pending = std::make_shared<gl::PendingPixels>(gl::TextureStore::SurfaceOf(*target));
    // Not in the frame that drew it, even where the drawing is done at once.
    co_await NextFrame();
    co_await Until([pending] { return pending->IsDone(); });
    // Nor in the one after it, which has the rest of a save to do: the copy of a cover takes a large share of it.
    co_await NextFrame();
    Picture reused;
    reused.pixels = TakeSpare();
    co_return co_await RunOnWorker([stored = GivingBackItsPixels(pending->Take(std::move(reused)))] {
        StraightenAlpha(*stored);
        return std::shared_ptr<const Picture>(stored);
    });
}

}  // namespace tavrik
