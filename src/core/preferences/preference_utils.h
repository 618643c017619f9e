#pragma once

#include "core/preferences/tavrik_locale.h"
#include "engine/object/event.h"

namespace tavrik {

enum class AgeGateStatus { Blocked = -1, NotValidated, Validated };

/// The preferences that several subsystems share, by their types.
namespace TavrikPreferenceUtils {

int GDPRValidationStatus();

AgeGateStatus GetAgeValidationStatus();
/// The age gate calls this after storing its result.
void OnAgeValidationStatusUpdated();
Event<AgeGateStatus>& AgeValidationStatusUpdated();

/// Raise it to have every user's region checked again.
inline constexpr int CurrentShareWithThirdPartiesLimitedLocationStatusVersion = 1;

/// Whether the user's region limits sharing with partners; 0 until the region is known.
int ShareWithThirdPartiesLimitedLocationStatus();
void SetShareWithThirdPartiesLimitedLocationStatus(int status);
int ShareWithThirdPartiesLimitedLocationStatusVersion();
void SetShareWithThirdPartiesLimitedLocationStatusVersion(int version);
bool IsOnCurrentShareWithThirdPartiesLimitedLocationStatusVersion();
void ApplyCurrentShareWithThirdPartiesLimitedLocationStatusVersion();

/// These two tell how things stood at the start of the run, when they were first asked.
bool IsUserRegionSet();
bool NeedsCheckForThirdPartyDataSharing();

bool IsDoNotSellMyDataEnabled();
void SetDoNotSellMyDataEnabled(bool enabled);
Event<bool>& DoNotSellMyDataUpdated();

bool IsShareDataWithThirdPartiesEnabled();
void SetShareDataWithThirdPartiesEnabled(bool enabled);
Event<bool>& ShareDataWithThirdPartiesUpdated();

/// False also when what is stored names no language on offer.
bool HasSavedLanguage();
/// Throws unless one is saved.
TavrikLocale Language();
void SetLanguage(TavrikLocale language);

int NumSessions();
void SetNumSessions(int count);
bool IsFirstLaunch();

bool IsAssetBundleVersionStored();
int AssetBundleVersion();
void SetAssetBundleVersion(int version);
bool IsAssetBundleCachePrimed();
void SetAssetBundleCachePrimed(bool primed);

bool HasChallengesCheckItOutPopupBeenShown();
void MarkChallengesCheckItOutPopupShown();

}  // namespace TavrikPreferenceUtils
}  // namespace tavrik
