#include "ui/game/widgets/markers.h"

#include <cmath>

#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(Marker);
TAVRIK_REGISTER(EmptyDragHelper);

void Marker::Update() {
    const auto phase = static_cast<float>(std::fmod(Clock::Now(), 1));
    // The phase runs from 0 to 1 each second: 0 gives a scale of 1, 0.25 gives 1.25, 0.5 the peak
    // of 1.5, and then it falls back to 1.
    transform->SetLocalScale(Vector3::One * (1.5f - std::abs(phase - 0.5f)));
}

EmptyDragHelper& EmptyDragHelper::Setup() {
    defaultParent = transform->Parent();
    defaultSiblingIndex = transform->SiblingIndex();
    Show();
    return SetupCanvasGroup(true);
}

EmptyDragHelper& EmptyDragHelper::SetupCanvasGroup(bool blocksRaycasts) {
    BlockRaycasts(blocksRaycasts);
    return *this;
}

EmptyDragHelper& EmptyDragHelper::ResetPosition() {
    transform->SetLocalPosition(Vector3::Zero);
    return *this;
}

EmptyDragHelper& EmptyDragHelper::Reset() {
    // The parent comes first, because a sibling index counts among the children of the current
    // parent.
    transform->SetParent(defaultParent, Keep::LocalPose);
    transform->SetSiblingIndex(defaultSiblingIndex);
    return ResetPosition().SetupCanvasGroup(false);
}

}  // namespace tavrik
