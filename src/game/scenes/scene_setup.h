#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace tavrik {

class GridLayout;
class ScrollView;

/// Points out a scene's grid of buttons and its scroll areas.
class SceneSetup : public Component {
public:
    static void Describe(Fields<SceneSetup>& fields);

    Ref<GridLayout> buttonsGrid;
    std::vector<Ref<ScrollView>> scrollRectsToDrag;
};

struct SessionData {
    std::string userName;
    std::string device;
    std::string startTime;
    std::string endTime;
};

}  // namespace tavrik
