/*
 * Turns Pictures into Canvases and back, and blends and averages pixels in between. Picture rows
 * are taken in the opposite vertical order, so both conversions flip y. Colours are stored without
 * their alpha multiplied in, so painting and shrinking weight them by alpha, add, and divide the
 * alpha out again.
 */
#include "tools/bake/canvas.h"

namespace tavrik::bake {

Canvas Canvas::From(const Picture& picture) {
    Canvas canvas(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            canvas.At(x, y) = Color::From(picture.At(x, picture.height - 1 - y));
        }
    }
    return canvas;
}

void Canvas::Paint(int x, int y, Color color) {
    Color& pixel = At(x, y);
    // With both alphas 0.5, below is 0.25 and alpha 0.75, so the new colour counts for two thirds.
    const float below = pixel.a * (1 - color.a), alpha = color.a + below;
    // A clear pixel takes the colour too, so that filtering brings no dark fringe to what is beside it.
    pixel = alpha > 0 ? ((color * color.a + pixel * below) * (1 / alpha)).WithAlpha(alpha) : color;
}

// The other canvas must fit wholly inside this one, since At checks no bounds.
void Canvas::Paint(int left, int top, const Canvas& other) {
    for (int y = 0; y < other.height; ++y) {
        for (int x = 0; x < other.width; ++x) {
            Paint(left + x, top + y, other.At(x, y));
        }
    }
}

Canvas Canvas::Shrunk(int factor) const {
    // Whole division drops the right and bottom pixels that fill no square.
    Canvas small(width / factor, height / factor);
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            Color sum = Color::Clear;
            for (int i = 0; i < factor * factor; ++i) {
                const Color pixel = At(x * factor + i % factor, y * factor + i / factor);
                sum = sum + (pixel * pixel.a).WithAlpha(pixel.a);
            }
            // A wholly clear square stays Clear, which also avoids dividing by zero.
            if (sum.a > 0) {
                small.At(x, y) = (sum * (1 / sum.a)).WithAlpha(sum.a / float(factor * factor));
            }
        }
    }
    return small;
}

std::string Canvas::ToPng() const {
    Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.At(x, height - 1 - y) = At(x, y).ToBytes();
        }
    }
    return EncodePng(picture);
}

}  // namespace tavrik::bake
