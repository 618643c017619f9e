#pragma once

#include <vector>

namespace tavrik {

/// The owners, by instance id, that are doing something at the moment.
class ActivationSet {
public:
    void Activate(int callerInstanceId);
    void Deactivate(int callerInstanceId);
    void Clear() { activeInstanceIds.clear(); }
    int GetCount() const { return static_cast<int>(activeInstanceIds.size()); }

private:
    std::vector<int> activeInstanceIds;
};

/// Something that is allowed while nobody blocks it: `ConditionHandler::Controls.Block(InstanceId())`.
class ConditionSet {
public:
    void Block(int callerInstanceId) { blockers.Activate(callerInstanceId); }
    void Allow(int callerInstanceId) { blockers.Deactivate(callerInstanceId); }
    void Clear() { blockers.Clear(); }
    bool IsAllowed() const { return blockers.GetCount() == 0; }

private:
    ActivationSet blockers;
};

/// What the screens of the game scene may switch off for as long as they show.
namespace ConditionHandler {

inline ConditionSet Controls;
inline ConditionSet AssetDeletion;
inline ConditionSet EditorCamera;
inline ConditionSet ContextMenu;
inline ConditionSet DialogueNotification;
inline ConditionSet LoadingScene;
inline ConditionSet DeleteDraft;
inline ConditionSet MoveMap;

void ClearAll();

}  // namespace ConditionHandler

/// Which kinds of notification are showing.
namespace ActivationHandler {

inline ActivationSet AssetLoading;
inline ActivationSet DialogueNotification;
inline ActivationSet MountNotification;
inline ActivationSet PickupWeaponNotification;
inline ActivationSet ExchangeNotification;
inline ActivationSet DoorNotification;
inline ActivationSet DoorUnlockNotification;

/// ExchangeNotification keeps its owners.
void ClearAll();

}  // namespace ActivationHandler

}  // namespace tavrik
