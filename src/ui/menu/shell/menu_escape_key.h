#pragma once

#include <vector>

#include "engine/object/event.h"
#include "engine/scene/component.h"

namespace tavrik {

/// Gives the Escape key to the page or popup of the menu that came up last, and to none of those below it.
class MenuEscapeKey : public Component {
public:
    static void Describe(Fields<MenuEscapeKey>& fields);

private:
    void OnEnable() override { stack.emplace_back(this); }
    void OnDisable() override;
    void Update() override;

    static inline std::vector<Ref<MenuEscapeKey>> stack;

    Event<> onEscape;
    bool wasFree = false;  ///< In the last frame; whatever else takes the key may be gone by this one's update.
};

}  // namespace tavrik
