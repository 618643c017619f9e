#include "core/helpers/core.h"

#include <cstring>
#include <limits>
#include <random>

#include "core/preferences/preference_constants.h"
#include "engine/io/hash.h"
#include "engine/io/preferences.h"

namespace tavrik {

int Core::CreateUniqueInt() {
    // Ids are no secrets, and a game makes thousands as it opens: one draw from the system seeds each thread.
    thread_local std::mt19937_64 numbers = [] {
        std::uint64_t seed = 0;
        std::memcpy(&seed, RandomBytes(sizeof seed).data(), sizeof seed);
        return std::mt19937_64(seed);
    }();
    return static_cast<int>(numbers() & std::numeric_limits<int>::max());
}

bool Core::CheckLongTermToken(std::string_view token) {
    return SecretsEqual(Preferences::GetString(TavrikPreferenceConstants::LongTermToken), token);
}

}  // namespace tavrik
