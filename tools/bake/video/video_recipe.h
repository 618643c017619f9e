#pragma once

#include "tools/bake/library/asset.h"

namespace tavrik::bake {

inline constexpr int VideoWidth = 640, VideoHeight = 360, VideoFrameRate = 24;

/// The file tutorials/NAME.webm of a .video recipe: a little scene in the games' statements, seen along a camera
/// path, with captions.
Files BakeVideo(const std::string& path, const Sources& sources, const std::vector<Asset>& library);

}  // namespace tavrik::bake
