#pragma once

#include <memory>
#include <string>

#include "tools/bake/canvas.h"

namespace tavrik::bake {

/// Encodes pictures of one size, one a frame, as VP9 in a WebM file in memory. Failures are RecipeErrors.
class WebmWriter {
public:
    WebmWriter(int width, int height, int framesPerSecond, int bitsPerSecond);
    ~WebmWriter();

    /// The next frame; its alpha is ignored.
    void Add(const Canvas& frame);
    /// The whole file. Nothing can be added after.
    std::string Finish();

private:
    struct State;

    void Drain(bool isLast);

    std::unique_ptr<State> state;
};

}  // namespace tavrik::bake
