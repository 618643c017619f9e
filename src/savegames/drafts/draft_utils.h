#pragma once

#include <string>

namespace tavrik {

struct Picture;

/// The files of a draft. Ids and names come from savegames and from the server, so a path is only given for a plain
/// file name: any other throws an IoError.
namespace DraftUtils {

inline constexpr int HeightMapSize = 256;

std::string DraftFilePath(const std::string& draftId);

std::string CoverPictureFileName(const std::string& draftId);
std::string CoverPicturePath(const std::string& draftId);

std::string HeightMapFileName(const std::string& draftId);
inline std::string GetHeightMapIDStructured(const std::string& id) {
    return HeightMapFileName(id);
}
/// Takes a draft's id, or the file name of a heightmap.
std::string HeightMapPath(const std::string& draftId);

/// Any other file of the drafts folder.
std::string PathOf(const std::string& fileName);

Picture CreateDefaultHeightMap();
/// Leaves an existing heightmap as it is. For a job of SaveQueue.
void CreateAndSaveDefaultHeightMap(const std::string& id);

}  // namespace DraftUtils

}  // namespace tavrik
