/*
 * Copies files and folders, and collects files in memory as archive entries. Folder copying goes
 * through CopyFile for each file and calls itself for sub-folders; the archive helpers narrow down
 * from folder to list to single file, which alone appends an entry.
 */
#include "core/helpers/file_io.h"

#include "engine/io/files.h"

namespace tavrik {

bool FileIO::CopyFile(const std::string& source, const std::string& destination) {
    const auto bytes = ReadFileIfExists(source);
    // Tests that the file was there, not that it has content: an empty file is copied too and
    // returns true.
    if (bytes) {
        WriteFile(destination, *bytes);
    }
    return bytes.has_value();
}

void FileIO::CopyDirectory(const std::string& source, const std::string& destination, bool recursive) {
    if (!FolderExists(source)) {
        throw IoError("Source directory not found", source);
    }
    // Listed first, because the destination may lie inside the source.
    const std::vector<std::string> folders = recursive ? ListFolders(source) : std::vector<std::string>();
    CreateFolder(destination);
    for (const std::string& file : ListFiles(source)) {
        const std::string copy = JoinPath(destination, FileNameOf(file));
        // CopyFile would replace the file, so the check comes first. Files copied before the throw
        // stay at the destination.
        if (FileExists(copy)) {
            throw IoError(copy, "it already exists");
        }
        CopyFile(file, copy);
    }
    for (const std::string& folder : folders) {
        // Passing true is right here, because the list is empty unless the call was recursive.
        CopyDirectory(folder, JoinPath(destination, FileNameOf(folder)), true);
    }
}

void ZipUtil::AddFileToArchive(std::vector<ZipEntry>& archive, const std::string& filePath,
                               const std::string& entryName, int compressionLevel) {
    // Holds the file's whole content in memory from here on, so a large folder costs its full
    // size.
    archive.push_back({entryName, ReadFile(filePath), compressionLevel});
}

void ZipUtil::AddFilesToArchive(std::vector<ZipEntry>& archive, const std::vector<std::string>& filePaths,
                                const FilePathFilterFunction& entryNameFilter, int compressionLevel) {
    for (const std::string& filePath : filePaths) {
        // The filter sees the path as listed and must give distinct names: nothing here compares
        // them, so two files given one name become two entries.
        AddFileToArchive(archive, filePath, entryNameFilter(filePath), compressionLevel);
    }
}

void ZipUtil::AddFolderToArchive(std::vector<ZipEntry>& archive, const std::string& path,
                                 const FilePathFilterFunction& entryNameFilter, int compressionLevel) {
    AddFilesToArchive(archive, ListFiles(path, Listing::Recursive), entryNameFilter, compressionLevel);
}

}  // namespace tavrik
