/*
 * Keeps lists of caller ids, on which both the activation counts and the blocking of conditions
 * rest, and empties them in bulk.
 */
#include "core/messages/conditions.h"

#include <algorithm>

namespace tavrik {

void ActivationSet::Activate(int callerInstanceId) {
    // An id is held once: after Activate(7) twice the count is 1, and a single Deactivate(7) ends
    // it.
    if (std::ranges::count(activeInstanceIds, callerInstanceId) == 0) {
        activeInstanceIds.push_back(callerInstanceId);
    }
}

void ActivationSet::Deactivate(int callerInstanceId) {
    std::erase(activeInstanceIds, callerInstanceId);
}

void ConditionHandler::ClearAll() {
    for (ConditionSet* set : {&Controls, &AssetDeletion, &EditorCamera, &ContextMenu, &DialogueNotification,
                              &LoadingScene, &DeleteDraft, &MoveMap}) {
        set->Clear();
    }
}

void ActivationHandler::ClearAll() {
    for (ActivationSet* set : {&AssetLoading, &DialogueNotification, &MountNotification, &PickupWeaponNotification,
                               &DoorNotification, &DoorUnlockNotification}) {
        set->Clear();
    }
}

}  // namespace tavrik
