#pragma once

#include <string>

#include "engine/tasks/task.h"

/// Keeps a creator from editing one draft on two devices at once.
namespace tavrik::DraftLockValidator {

inline constexpr int MaxIgnoredDraftValidationSeconds = 120;

/// Brings the draft up to date, and gives whether it must not be opened.
Task<bool> DownloadAndCheckLocked(std::string id);

/// Notes that this device has just uploaded it.
void AddDraftToBeIgnored(const std::string& id);
bool DraftValidationIsIgnored(const std::string& id);

/// Asks the user, and gives whether the draft stays locked.
Task<bool> ShowsForceUnlockPanel();

}  // namespace tavrik::DraftLockValidator
