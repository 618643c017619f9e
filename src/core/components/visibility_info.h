#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace tavrik {

/// Tells whether its object lies within the picture: once in its first frame, and then at each change.
class VisibilityInfo : public Component {
public:
    static void Describe(Fields<VisibilityInfo>& fields);

    Event<> visibleEvent;
    Event<> invisibleEvent;

private:
    void Update() override;

    std::optional<bool> wasVisible;
};

}  // namespace tavrik
