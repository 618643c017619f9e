/*
 * Translates the edition in the launch options into a product and a kind of device. Nothing is
 * stored here, so each answer follows the current options.
 */
#include "core/config/edition.h"

#include "core/config/launch_options.h"

namespace tavrik {

TavrikProductTarget TavrikProduct::Target() {
    // Phone and Web both count as App.
    return LaunchOptions::Current().edition == Edition::Studio ? TavrikProductTarget::Studio : TavrikProductTarget::App;
}

bool TavrikProduct::IsStudio() {
    return Target() == TavrikProductTarget::Studio;
}

TavrikBuildTarget TavrikPlatform::CurrentTarget() {
    switch (LaunchOptions::Current().edition) {
        case Edition::Phone:
            return TavrikBuildTarget::Mobile;
        case Edition::Studio:
            return TavrikBuildTarget::Desktop;
        case Edition::Web:
            return TavrikBuildTarget::Web;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new edition lacks its case.
    return TavrikBuildTarget::Unsupported;
}

bool TavrikPlatform::IsMobile() {
    return CurrentTarget() == TavrikBuildTarget::Mobile;
}

bool TavrikPlatform::IsDesktop() {
    return CurrentTarget() == TavrikBuildTarget::Desktop;
}

bool TavrikPlatform::IsWeb() {
    return CurrentTarget() == TavrikBuildTarget::Web;
}

}  // namespace tavrik
