#pragma once

#include "engine/platform/screen.h"
#include "engine/ui/layout/ui_rect.h"
#include "tests/support/test_world.h"

namespace tavrik {

inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << rect.x << ' ' << rect.y << ' ' << rect.width << ' ' << rect.height;
}

MATCHER_P4(IsRect, x, y, width, height, "") {
    return Distance(arg.Min(), Vector2(x, y)) < 0.02f && Distance(arg.Size(), Vector2(width, height)) < 0.02f;
}

/// A canvas of 400 by 300 pixels, on which a point is a pixel.
class CanvasFixture : public testing::Test {
protected:
    void Show(const std::string& children) {
        Screen::SetWindowSize(400, 300);
        DestroyNow(root);
        root = InstantiateXml("<Canvas>" + children + "</Canvas>");
    }

    template <class T = UiRect>
    Ref<T> Named(std::string_view name) const {
        return root->transform->FindDescendant(name)->GetComponent<T>();
    }

    /// Measured from the top left, as a screen is read.
    Rect Place(std::string_view name) const {
        const Rect rect = Named(name)->ScreenRect();
        return {rect.x, Screen::Height() - rect.Max().y, rect.width, rect.height};
    }

    Ref<SceneObject> root;
};

}  // namespace tavrik
