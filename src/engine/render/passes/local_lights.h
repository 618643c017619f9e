#pragma once

#include "engine/render/draw_list.h"

namespace tavrik {

class Light;

/// The point and spot lights in one camera's view.
class LocalLights {
public:
    explicit LocalLights(const DrawList& list);

    /// A bit for each light that reaches the item: the four nearest the camera, at most.
    std::uint32_t Reaching(const DrawItem& item) const;
    void SetValues(std::uint32_t chosen, ShaderValues& values) const;

private:
    struct Entry {
        const Light* light;
        Vector3 position;
    };

    std::vector<Entry> lights;
};

}  // namespace tavrik
