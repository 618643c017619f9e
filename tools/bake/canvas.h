#pragma once

#include <string>
#include <vector>

#include "engine/io/picture.h"

namespace tavrik::bake {

/// A picture being painted, row by row from the top.
class Canvas {
public:
    Canvas(int width, int height, Color color = Color::Clear)
        : width(width), height(height), pixels(size_t(width) * height, color) {}

    static Canvas From(const Picture& picture);

    Color& At(int x, int y) { return pixels[size_t(y) * width + x]; }
    const Color& At(int x, int y) const { return pixels[size_t(y) * width + x]; }
    /// Lays the colour over the pixel, by its alpha.
    void Paint(int x, int y, Color color);
    void Paint(int left, int top, const Canvas& other);
    /// Averages squares of `factor` pixels.
    Canvas Shrunk(int factor) const;
    std::string ToPng() const;

    int width;
    int height;

private:
    std::vector<Color> pixels;
};

}  // namespace tavrik::bake
