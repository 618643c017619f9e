#include "tools/drive/returning_user.h"
#include "core/preferences/preference_constants.h"
#include "engine/io/preferences.h"

namespace tavrik {

void PassFirstRun() {
    using namespace TavrikPreferenceConstants;
    for (const char* key : {AgeGateCheckKey, GDPRKey, GDPRVersionKey, ShareWithThirdPartiesLimitedCountryCheckKey,
                            HasSeenStudioIntroduction}) {
        if (!Preferences::HasKey(key)) {
            Preferences::SetInt(key, 1);
        }
    }
    if (!Preferences::HasKey(ShowAlphaWarning)) {
        Preferences::SetInt(ShowAlphaWarning, 0);
    }
    if (!Preferences::HasKey(FTUEKey)) {
        Preferences::SetString(FTUEKey, "None");
    }
}

}  // namespace tavrik
