/*
 * Derives the file names and full paths of a draft's save, cover and heightmap from its id. The
 * functions that give a path go through PathOf, which does the checking; those that give a bare
 * file name check nothing.
 */
#include "savegames/drafts/draft_utils.h"

#include "engine/io/files.h"
#include "engine/io/picture.h"
#include "savegames/save_game_controller.h"

namespace tavrik {
namespace {

constexpr const char* HeightMapEnding = "_heightmap.png";

}  // namespace

std::string DraftUtils::PathOf(const std::string& fileName) {
    // The dot test also stops an empty id for a save or a cover, which would give ".txt" or
    // ".jpg".
    if (!IsPlainFileName(fileName) || fileName.starts_with('.')) {
        throw IoError(fileName, "not the name of a draft's file");
    }
    return SaveGameController::SaveGamePath() + fileName;
}

std::string DraftUtils::DraftFilePath(const std::string& draftId) {
    return PathOf(draftId + ".txt");
}

std::string DraftUtils::CoverPictureFileName(const std::string& draftId) {
    return draftId + ".jpg";
}

std::string DraftUtils::CoverPicturePath(const std::string& draftId) {
    return PathOf(CoverPictureFileName(draftId));
}

std::string DraftUtils::HeightMapFileName(const std::string& draftId) {
    return draftId + HeightMapEnding;
}

std::string DraftUtils::HeightMapPath(const std::string& draftId) {
    // Both "a" and "a_heightmap.png" lead to "a_heightmap.png", so the ending is not added twice.
    return PathOf(draftId.ends_with(HeightMapEnding) ? draftId : HeightMapFileName(draftId));
}

Picture DraftUtils::CreateDefaultHeightMap() {
    return {HeightMapSize, HeightMapSize};
}

void DraftUtils::CreateAndSaveDefaultHeightMap(const std::string& id) {
    if (const std::string path = HeightMapPath(id); !FileExists(path)) {
        WriteFile(path, EncodePng(CreateDefaultHeightMap()));
    }
}

}  // namespace tavrik
