#pragma once

#include <memory>
#include <string>

#include "tools/bake/canvas.h"

namespace tavrik::bake {

/// Writes lines of text in the system's bold sans-serif face, at one size. Failures are RecipeErrors.
class CaptionFont {
public:
    explicit CaptionFont(int pixelsPerEm);
    ~CaptionFont();

    /// In pixels.
    int Width(const std::string& text) const;
    /// The text's pen starts at `left` on the `baseline` row, counted from the top.
    void Write(Canvas& canvas, const std::string& text, int left, int baseline, Color color) const;

private:
    struct Face;

    std::unique_ptr<Face> face;
};

}  // namespace tavrik::bake
