#pragma once

#include <string>

namespace tavrik {

/// The signed-in user's ID token, which requests to the backend carry. The authenticator keeps it fresh; it is held
/// here so that the transports need not know of sign-in. Never log it.
class UserToken {
public:
    static const std::string& Get();
    static bool Exists() { return !Get().empty(); }
    /// Empty for none.
    static void Set(std::string token);
};

}  // namespace tavrik
