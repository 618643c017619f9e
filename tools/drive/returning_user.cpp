/*
 * Writes the preferences and the lesson file that a finished first run would leave, so that the
 * app starts past it. A value goes in only where its key or file is missing, so a data folder with
 * answers keeps them. The lesson file's path comes from `DataFolder()`, which must therefore be
 * set before `PassFirstRun` is called.
 */
#include "tools/drive/returning_user.h"

#include "core/preferences/preference_constants.h"
#include "engagement/tutorials/contextual_tutorials_data.h"
#include "engine/io/enum_names.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/preferences.h"

namespace tavrik {

namespace {

/// The guided first game done, and every video lesson watched.
void PassTutorials() {
    using namespace TavrikPreferenceConstants;
    for (const char* key : {TutorialKey, PlayTutorialKey}) {
        if (!Preferences::HasKey(key)) {
            Preferences::SetString(key, TutorialCompletedValue);
        }
    }
    // A file that exists is kept whole: no lessons are added to it, even if it lists only some.
    const std::string file = JoinPath(DataFolder(), ContextualTutorialsStatusFile);
    if (FileExists(file)) {
        return;
    }
    Json watched = Json::array();
    for (const EnumEntry& entry : EnumEntries<ContextualTutorialsEnum>()) {
        // `Default` is an entry of the enum too, but gets no record.
        if (const auto tutorial = static_cast<ContextualTutorialsEnum>(entry.value);
            tutorial != ContextualTutorialsEnum::Default) {
            watched.push_back({{"tutorial", ContextualTutorialWord(tutorial)}, {"isTutorialCompleted", true}});
        }
    }
    WriteFile(file, watched.dump());
}

}  // namespace

void PassFirstRun(bool passTutorials) {
    using namespace TavrikPreferenceConstants;
    for (const char* key : {AgeGateCheckKey, GDPRKey, GDPRVersionKey, ShareWithThirdPartiesLimitedCountryCheckKey,
                            HasSeenStudioIntroduction, HasSeenTheCheckitOutChallengeUiPanel}) {
        // Asks whether the key is there, not what it holds: a stored 0 stays 0.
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
    if (passTutorials) {
        PassTutorials();
    }
}

}  // namespace tavrik
