/*
 * Keeps one token for the whole process, which Get and Set both reach.
 */
#include "backend/user_token.h"

#include "engine/object/immortal.h"

namespace tavrik {
namespace {

struct HeldUserToken {
    std::string text;
};

}  // namespace

const std::string& UserToken::Get() {
    // This refers to the held text itself, so a later Set changes it.
    return Immortal<HeldUserToken>().text;
}

void UserToken::Set(std::string token) {
    Immortal<HeldUserToken>().text = std::move(token);
}

}  // namespace tavrik
