#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/zip.h"

// Copying and packing files. Reading, writing, listing and removing are in engine/io/files.h.
namespace tavrik {

namespace FileIO {

constexpr std::int64_t MegabytesToBytes(std::int64_t megabytes) {
    return megabytes << 20;
}

constexpr double BytesToMegabytes(std::int64_t bytes) {
    return static_cast<double>(bytes) / MegabytesToBytes(1);
}

/// Replaces the destination, and creates its folder. False when the source does not exist.
bool CopyFile(const std::string& source, const std::string& destination);
/// Throws when the source is missing, or a file already exists at the destination.
void CopyDirectory(const std::string& source, const std::string& destination, bool recursive);

}  // namespace FileIO

/// Gathers files as the entries for WriteZip.
namespace ZipUtil {

/// Gives the name under which a file is stored.
using FilePathFilterFunction = std::function<std::string(const std::string& filePath)>;

void AddFileToArchive(std::vector<ZipEntry>& archive, const std::string& filePath, const std::string& entryName,
                      int compressionLevel);
void AddFilesToArchive(std::vector<ZipEntry>& archive, const std::vector<std::string>& filePaths,
                       const FilePathFilterFunction& entryNameFilter, int compressionLevel);
/// With its sub-folders.
void AddFolderToArchive(std::vector<ZipEntry>& archive, const std::string& path,
                        const FilePathFilterFunction& entryNameFilter, int compressionLevel);

}  // namespace ZipUtil
}  // namespace tavrik
