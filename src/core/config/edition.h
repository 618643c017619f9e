#pragma once

namespace tavrik {

/// Which of the three apps this process is. The web player has the scenes of the phone app.
enum class Edition { Phone, Studio, Web };

enum class TavrikProductTarget { Studio, App };
enum class TavrikBuildTarget { Unsupported, Mobile, Desktop, Web };

/// Which layouts, scenes and controls the edition has.
namespace TavrikProduct {
TavrikProductTarget Target();
bool IsStudio();
}  // namespace TavrikProduct

/// What kind of device the edition is made for, whatever it really runs on.
namespace TavrikPlatform {
TavrikBuildTarget CurrentTarget();
bool IsMobile();
bool IsDesktop();
bool IsWeb();
}  // namespace TavrikPlatform

}  // namespace tavrik
