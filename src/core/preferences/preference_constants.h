/*
 * Names the strings under which settings, consent, progress and history are stored, so that
 * readers and writers of a value agree on its key. Several constants differ from their strings,
 * and it is the string that finds the stored value: renaming a constant is harmless, while
 * changing its text leaves the old value unread. No two keys here share a string, and a new one
 * must not repeat one either, or two values would overwrite each other.
 */
#pragma once

/// The keys of the preference store. Installations hold them as they are spelt here, so they never change.
namespace tavrik::TavrikPreferenceConstants {

// Settings.
inline constexpr const char* ResolutionMulti = "ResolutionMulti";
inline constexpr const char* ControlsScale = "ControlsScale";
inline constexpr const char* AimAssist = "AimAssist";
inline constexpr const char* UseCameraShake = "UseCameraShake";
inline constexpr const char* UseVSync = "UseVSync";
// The stored key has no "PreferenceKey" at its end.
inline constexpr const char* UseShadowsPreferenceKey = "UseShadows";
inline constexpr const char* UsePostprocessing = "UsePostprocessing";
// The string is spelt differently from the constant, and has to stay so for saved values to be
// found.
inline constexpr const char* Sensitivity = "Sensivity";
inline constexpr const char* MasterVolume = "MasterVolume";
inline constexpr const char* MuteMasterAudioGroup = "MuteMasterAudioGroup";
inline constexpr const char* UseChat = "UseChat";
inline constexpr const char* Language = "Language";

// Consent.
inline constexpr const char* AgeGateCheckKey = "AgeGateCheck";
// The string leaves out "LimitedCountry", as does the version key below. ShareDataWithThirdParties
// is a separate key with a similar name.
inline constexpr const char* ShareWithThirdPartiesLimitedCountryCheckKey = "ShareWithThirdPartiesCheck";
inline constexpr const char* ShareWithThirdPartiesLimitedCountryCheckVersionKey = "ShareWithThirdPartiesCheckVersion";
inline constexpr const char* GDPRKey = "GDPR";
// This key has an underscore before "Version", unlike the other version key above.
inline constexpr const char* GDPRVersionKey = "GDPR_Version";
inline constexpr const char* DoNotSellMyData = "DoNotSellMyData";
inline constexpr const char* ShareDataWithThirdParties = "ShareDataWithThirdParties";

// What the user has been shown.
inline constexpr const char* TutorialKey = "tutorial_part_three";
inline constexpr const char* PlayTutorialKey = "tutorial_play";
// As a const char*, it must be compared as text: == between two such pointers compares addresses.
inline constexpr const char* TutorialCompletedValue = "done";  ///< The value of the two above.
inline constexpr const char* LandscapeTipsShown = "LandscapeTipsShown";
// The string has "Coins" in it, which the constant lacks.
inline constexpr const char* HasSeenExplorePopup = "HasSeenExploreCoinsPopup";
inline constexpr const char* FTUEKey = "FTUEStyle";
inline constexpr const char* EconomySkpIntroductionKey = "SkipEconomyIntro";
inline constexpr const char* HasSeenTheCheckitOutChallengeUiPanel = "HasSeenTheCheckitOutChallengeUiPanel";
inline constexpr const char* ShowAlphaWarning = "ShowAlphaWarning";
inline constexpr const char* HasSeenSuperLikesIntroduction = "HasSeenSuperLikesIntroduction";
inline constexpr const char* HasSeenStudioIntroduction = "HasSeenStudioIntroduction";
inline constexpr const char* UserVisitedEarnCoinsOnceKey = "UserVisitedEarnCoinsOnce";

/// How a preference holds a time, in UTC.
inline constexpr const char* TimePattern = "MM/dd/yyyy HH:mm:ss";

// The installation's history.
inline constexpr const char* InstallTimestamp = "InstallTimestamp";
// The string has the singular "Session", unlike the constant.
inline constexpr const char* SessionsCount = "SessionCount";
inline constexpr const char* LastloginDate = "LastLoginDate";
inline constexpr const char* LastModerationNoticeUpdateTimeStamp = "LastModerationNoticeUpdateTimeStamp";
// The string ends in "Time" where the constant ends in "Key".
inline constexpr const char* LastFreeSuperLikesClaimedKey = "LastFreeSuperLikesClaimedTime";
inline constexpr const char* AssetBundleCachePrimeFlagKey = "AssetBundleCachePrimed";
inline constexpr const char* AssetBundleVersion = "AssetBundleVersion";
inline constexpr const char* LongTermToken = "LongTermToken";

/// A name in the keyring, not in the preference store.
inline constexpr const char* AnonymousUserAuthToken = "AnonymousUserAuthToken";

// Keys in a play-progress save.
inline constexpr const char* AssetLockStateKey = "IsLocked";
inline constexpr const char* DoorStateKey = "DoorState";

}  // namespace tavrik::TavrikPreferenceConstants
