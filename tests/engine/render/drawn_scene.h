#pragma once

#include "engine/io/picture.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "tests/support/test_world.h"

namespace tavrik {

/// Objects seen from -z by a camera without perspective, against black. Its picture shows -4..4 in x and y.
class DrawnScene {
public:
    explicit DrawnScene(const std::string& objects, std::map<std::string, std::string> files = {})
        : root(InstantiateXml(
              R"(<Object><Camera name="Camera" position="0 0 -10" orthographic="true" orthographicSize="4"
                                                 clear="color" background="#000000"/>)" +
                  objects + "</Object>",
              std::move(files))),
          camera(root->GetComponentInChildren<Camera>()) {}

    /// Draws, and gives the colour at that place.
    Color32 At(float x, float y) const {
        return Graphics::DrawToPicture(Size, Size).At(FloorToInt((x + 4) / 8 * Size), FloorToInt((y + 4) / 8 * Size));
    }

    template <class T>
    Ref<T> Get(std::string_view name) const {
        return root->transform->FindDescendant(name)->GetComponent<T>();
    }

    static constexpr int Size = 64;
    Ref<SceneObject> root;
    Ref<Camera> camera;
};

MATCHER_P3(IsAboutColor, red, green, blue, "") {
    *result_listener << "which is " << Color::From(arg).ToHex();
    constexpr int Tolerance = 4;
    return std::abs(arg.r - red) <= Tolerance && std::abs(arg.g - green) <= Tolerance &&
           std::abs(arg.b - blue) <= Tolerance;
}

}  // namespace tavrik
