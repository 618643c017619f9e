#pragma once

#include <set>

#include "engine/scene/component.h"

namespace tavrik {

class X_Asset_Animation;

/// Makes the scenery between the camera and the player see-through, or that between the kill camera and the killer.
class Occluders : public Component {
public:
    static void ForgetAllOccluders();

private:
    using Set = std::set<Ref<X_Asset_Animation>>;

    void OnWake() override;
    void Update() override;
    static Set Detect();

    static inline Ref<Occluders> instance;

    Set inTheWay;
    Set activeOccluders;  ///< Those whose fade runs.
};

}  // namespace tavrik
