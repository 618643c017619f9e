#pragma once

#include "core/config/constants.h"

/// Facts about the device and the build.
namespace tavrik::GameEnvironment {

enum class DevelopmentEnvironment { StagingServer, LiveServer };
enum class RemoteCacheType { Enabled, Disabled };

inline constexpr int AssetBundleVersion = BuildAssetBundleVersion;
inline RemoteCacheType RemoteCache = RemoteCacheType::Enabled;
inline bool simulatePhone = false;

DevelopmentEnvironment Environment();
/// By the screen's diagonal.
bool IsTablet();
inline bool IsPhone() {
    return simulatePhone || !IsTablet();
}

}  // namespace tavrik::GameEnvironment
