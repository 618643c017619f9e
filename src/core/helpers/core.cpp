#include "core/helpers/core.h"

#include <limits>

#include "core/preferences/preference_constants.h"
#include "engine/io/guid.h"
#include "engine/io/hash.h"
#include "engine/io/preferences.h"

namespace tavrik {

int Core::CreateUniqueInt() {
    return static_cast<int>(Guid::New().low & std::numeric_limits<int>::max());
}

bool Core::CheckLongTermToken(std::string_view token) {
    return SecretsEqual(Preferences::GetString(TavrikPreferenceConstants::LongTermToken), token);
}

}  // namespace tavrik
