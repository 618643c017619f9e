#pragma once

#include "core/config/edition.h"

/// The scenes of content/scenes/, as LoadScene takes them.
namespace tavrik::SceneName {

inline constexpr const char* Splash = "Splash";
inline constexpr const char* Bootstrap = "Bootstrap";
inline constexpr const char* WebPlayer = "WebPlayer";

inline const char* MainMenu() {
    return TavrikProduct::IsStudio() ? "MainMenuStudio" : "MainMenu";
}

/// Where games are built and played.
inline const char* TavrikMobile() {
    return TavrikProduct::IsStudio() ? "TavrikStudio" : "TavrikMobile";
}

}  // namespace tavrik::SceneName
