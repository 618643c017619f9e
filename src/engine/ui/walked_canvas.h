#pragma once

namespace tavrik {

class Canvas;
class Transform;

/// While one lives on this thread, `Canvas::RootOf` of an element under the walked canvas is that canvas's own root,
/// found without asking each of the element's ancestors for a canvas: a walk of one canvas's graphics asks it of each.
/// Every canvas between such an element and the walked one lies below the walked one, so none of them is the outermost.
class WalkedCanvas {
public:
    explicit WalkedCanvas(const Canvas& canvas);
    ~WalkedCanvas();
    WalkedCanvas(const WalkedCanvas&) = delete;
    WalkedCanvas& operator=(const WalkedCanvas&) = delete;

    /// The walked canvas's root when the element's transform lies under it, or nothing.
    static Canvas* KnownRootOf(const Transform* element);

private:
    const Transform* walked;
    Canvas* root;
    const WalkedCanvas* outer;
};

}  // namespace tavrik
