/*
 * Tells which server environment the configuration selects, and whether the device is large enough
 * to count as a tablet.
 */
#include "core/config/game_environment.h"

#include "core/config/app_config.h"
#include "engine/platform/screen.h"

namespace tavrik {

GameEnvironment::DevelopmentEnvironment GameEnvironment::Environment() {
    return AppConfig::Instance().IsProduction() ? DevelopmentEnvironment::LiveServer
                                                : DevelopmentEnvironment::StagingServer;
}

bool GameEnvironment::IsTablet() {
    constexpr float LargestPhoneInches = 5.5f;
    // Pixels over dots per inch give inches: 1200 by 1600 at 200 dpi is 2000 / 200 = 10, a tablet.
    return Screen::Size().Length() / Screen::Dpi() > LargestPhoneInches;
}

}  // namespace tavrik
