#pragma once

namespace tavrik {

class X_Asset;

/// Who hears of a death. The killer may be null.
namespace DeathReports {

void CountInStatistics(X_Asset& victim, X_Asset* killer);
/// The kill feed and the banner, for a kill between playable assets.
void Announce(X_Asset& victim, X_Asset* killer);
/// The kill cam, for the local player's own death.
void ShowToVictim(X_Asset& victim, X_Asset* killer);
bool HasKillCamEnded();

}  // namespace DeathReports
}  // namespace tavrik
