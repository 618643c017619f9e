#pragma once

#include <string_view>

namespace tavrik::Core {

/// A random id that is never negative, for a new asset, inventory entry or draft.
int CreateUniqueInt();
bool CheckLongTermToken(std::string_view token);

}  // namespace tavrik::Core
