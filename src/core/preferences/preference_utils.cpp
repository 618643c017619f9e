/*
 * Gives typed access to preferences stored under string keys, and announces changes to the consent
 * values through events. The consent setters share one helper that takes a snapshot of the stored
 * consent before it writes. The questions about the start of the run are answered from that
 * snapshot, while the other getters read storage on each call. Session, language and asset bundle
 * values bypass the snapshot, as it does not depend on them.
 */
#include "core/preferences/preference_utils.h"

#include "core/preferences/preference_constants.h"
#include "engine/io/enum_names.h"
#include "engine/io/preferences.h"
#include "engine/object/immortal.h"

namespace tavrik::TavrikPreferenceUtils {
namespace {

namespace Keys = TavrikPreferenceConstants;

struct ConsentEvents {
    Event<AgeGateStatus> ageValidationStatusUpdated;
    Event<bool> doNotSellMyDataUpdated;
    Event<bool> shareDataWithThirdPartiesUpdated;
};

// The initialisers read storage once, when the object is built, and nothing refreshes them
// afterwards. A check is needed when no sharing choice is stored or when the stored version is not
// the current one. With a choice stored and version 1, needsCheck is false; with version 0 it is
// true for the whole run.
struct ConsentAtStart {
    bool isUserRegionSet = ShareWithThirdPartiesLimitedLocationStatus() != 0;
    bool needsCheck = !Preferences::HasKey(Keys::ShareDataWithThirdParties) ||
                      !IsOnCurrentShareWithThirdPartiesLimitedLocationStatusVersion();
};

/// Has how things stood noted before they change.
void StoreConsent(const char* key, int value) {
    // Called only to build the snapshot before the write. Without it, storing a region as the
    // first step of a run would make IsUserRegionSet() answer true in that same run.
    Immortal<ConsentAtStart>();
    Preferences::SetInt(key, value);
}

}  // namespace

int GDPRValidationStatus() {
    return Preferences::GetInt(Keys::GDPRKey);
}

AgeGateStatus GetAgeValidationStatus() {
    return static_cast<AgeGateStatus>(Preferences::GetInt(Keys::AgeGateCheckKey));
}

// The status is read back from storage, so the new one must be stored before this call, or
// listeners receive the old one.
void OnAgeValidationStatusUpdated() {
    AgeValidationStatusUpdated()(GetAgeValidationStatus());
}

Event<AgeGateStatus>& AgeValidationStatusUpdated() {
    return Immortal<ConsentEvents>().ageValidationStatusUpdated;
}

int ShareWithThirdPartiesLimitedLocationStatus() {
    return Preferences::GetInt(Keys::ShareWithThirdPartiesLimitedCountryCheckKey);
}

void SetShareWithThirdPartiesLimitedLocationStatus(int status) {
    StoreConsent(Keys::ShareWithThirdPartiesLimitedCountryCheckKey, status);
}

int ShareWithThirdPartiesLimitedLocationStatusVersion() {
    return Preferences::GetInt(Keys::ShareWithThirdPartiesLimitedCountryCheckVersionKey);
}

void SetShareWithThirdPartiesLimitedLocationStatusVersion(int version) {
    StoreConsent(Keys::ShareWithThirdPartiesLimitedCountryCheckVersionKey, version);
}

bool IsOnCurrentShareWithThirdPartiesLimitedLocationStatusVersion() {
    return ShareWithThirdPartiesLimitedLocationStatusVersion() ==
           CurrentShareWithThirdPartiesLimitedLocationStatusVersion;
}

// IsOnCurrentShareWithThirdPartiesLimitedLocationStatusVersion() is true right after this, but
// NeedsCheckForThirdPartyDataSharing() keeps its answer until the next run.
void ApplyCurrentShareWithThirdPartiesLimitedLocationStatusVersion() {
    SetShareWithThirdPartiesLimitedLocationStatusVersion(CurrentShareWithThirdPartiesLimitedLocationStatusVersion);
}

bool IsUserRegionSet() {
    return Immortal<ConsentAtStart>().isUserRegionSet;
}

bool NeedsCheckForThirdPartyDataSharing() {
    return Immortal<ConsentAtStart>().needsCheck;
}

bool IsDoNotSellMyDataEnabled() {
    return Preferences::GetInt(Keys::DoNotSellMyData) != 0;
}

// Stores first, so a listener that calls IsDoNotSellMyDataEnabled() sees the new value. The event
// is raised even when the value has not changed.
void SetDoNotSellMyDataEnabled(bool enabled) {
    StoreConsent(Keys::DoNotSellMyData, enabled);
    DoNotSellMyDataUpdated()(enabled);
}

Event<bool>& DoNotSellMyDataUpdated() {
    return Immortal<ConsentEvents>().doNotSellMyDataUpdated;
}

bool IsShareDataWithThirdPartiesEnabled() {
    return Preferences::GetInt(Keys::ShareDataWithThirdParties) != 0;
}

// Storing false creates the key too, so a refusal counts as a choice made when the next run
// decides whether a check is needed.
void SetShareDataWithThirdPartiesEnabled(bool enabled) {
    StoreConsent(Keys::ShareDataWithThirdParties, enabled);
    ShareDataWithThirdPartiesUpdated()(enabled);
}

Event<bool>& ShareDataWithThirdPartiesUpdated() {
    return Immortal<ConsentEvents>().shareDataWithThirdPartiesUpdated;
}

bool HasSavedLanguage() {
    return ParseEnum<TavrikLocale>(Preferences::GetString(Keys::Language)).has_value();
}

TavrikLocale Language() {
    return LocalizationUtil::ToTavrikLocaleEnum(Preferences::GetString(Keys::Language));
}

// The name is stored, not the number, so enumerators can be reordered without changing a saved
// choice, but renaming one loses it.
void SetLanguage(TavrikLocale language) {
    Preferences::SetString(Keys::Language, EnumName(language));
}

int NumSessions() {
    return Preferences::GetInt(Keys::SessionsCount);
}

void SetNumSessions(int count) {
    Preferences::SetInt(Keys::SessionsCount, count);
}

// Counts of 0 and 1 both mean a first launch; from 2 on it is a later one.
bool IsFirstLaunch() {
    return NumSessions() < 2;
}

bool IsAssetBundleVersionStored() {
    return Preferences::HasKey(Keys::AssetBundleVersion);
}

int AssetBundleVersion() {
    return Preferences::GetInt(Keys::AssetBundleVersion);
}

void SetAssetBundleVersion(int version) {
    Preferences::SetInt(Keys::AssetBundleVersion, version);
}

bool IsAssetBundleCachePrimed() {
    return Preferences::GetInt(Keys::AssetBundleCachePrimeFlagKey) > 0;
}

void SetAssetBundleCachePrimed(bool primed) {
    Preferences::SetInt(Keys::AssetBundleCachePrimeFlagKey, primed);
}

bool HasChallengesCheckItOutPopupBeenShown() {
    return Preferences::GetInt(Keys::HasSeenTheCheckitOutChallengeUiPanel) > 0;
}

void MarkChallengesCheckItOutPopupShown() {
    Preferences::SetInt(Keys::HasSeenTheCheckitOutChallengeUiPanel, 1);
}

}  // namespace tavrik::TavrikPreferenceUtils
