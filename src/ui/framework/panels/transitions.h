/*
 * Names the transition clips, so that callers and the two tables in ui_panel.cpp share one
 * spelling. Those tables decide whether a name shows or hides the canvas group, so a new entering
 * or leaving clip needs an entry there too.
 */
#pragma once

namespace tavrik {

/// The clips of content/ui/transitions.xml, for UIPanel::TransitionScreen.
namespace Transitions {
inline constexpr const char* InRight = "MoveInRight";
inline constexpr const char* OutRight = "MoveOutRight";
inline constexpr const char* InLeft = "MoveInLeft";
inline constexpr const char* OutLeft = "MoveOutLeft";
inline constexpr const char* InBottom = "MoveInBottom";
inline constexpr const char* OutBottom = "MoveOutBottom";
inline constexpr const char* InTop = "MoveInTop";
inline constexpr const char* OutTop = "MoveOutTop";
inline constexpr const char* InCenter = "FadeInCenter";
inline constexpr const char* OutCenter = "FadeOutCenter";
inline constexpr const char* InSearch = "FadeInSearch";
inline constexpr const char* InSearchStudio = "FadeInSearchStudio";
// Counts as entering, although its name has no In.
inline constexpr const char* StartupLoading = "FadeStartupLoading";
inline constexpr const char* PopupIn = "PopupScaleInCenter";
inline constexpr const char* PopupOut = "PopupScaleOutCenter";
// This and OutSplashScreen are in neither table, so UIPanel plays them without touching the canvas
// group.
inline constexpr const char* DesktopSplashScreen = "DesktopSplashScreen";
inline constexpr const char* OutSplashScreen = "SplashScreenFadeOut";
}  // namespace Transitions

}  // namespace tavrik
