#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/date_time.h"
#include "engine/io/io_error.h"

// Files and paths. Everything here may be called from any thread, and fails with an IoError that names the path.
namespace tavrik {

enum class FileAccess { Ordinary, OwnerOnly };
enum class Listing { Direct, Recursive };

std::string ReadFile(const std::string& path);
std::optional<std::string> ReadFileIfExists(const std::string& path);
/// Creates missing folders. Whatever happens, a power cut included, the file holds all of the old bytes or all of the
/// new.
void WriteFile(const std::string& path, std::string_view bytes, FileAccess access = FileAccess::Ordinary);
/// For caches: does not wait for the disk, so a power cut may leave the file short.
void WriteDispensableFile(const std::string& path, std::string_view bytes);
/// For logs: neither atomic nor flushed.
void AppendToFile(const std::string& path, std::string_view bytes);

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
std::int64_t FileSize(const std::string& path);
DateTime FileWriteTime(const std::string& path);
void SetFileWriteTime(const std::string& path, DateTime time);

/// With its missing parents.
void CreateFolder(const std::string& path);
/// Makes the names made in a folder durable. Some file systems cannot, and the files are whole either way.
void FlushFolder(const std::string& folder);
/// Replaces what is at the destination.
void MoveFile(const std::string& from, const std::string& to);
/// False when there was none.
bool RemoveFile(const std::string& path);
/// With everything in it. False when there was none.
bool RemoveFolder(const std::string& path);
/// Full paths in sorted order; none for a missing folder.
std::vector<std::string> ListFiles(const std::string& folder, Listing listing = Listing::Direct);
std::vector<std::string> ListFolders(const std::string& folder);

/// With exactly one slash between the parts.
std::string JoinPath(std::string_view folder, std::string_view name);
std::string JoinPath(std::string_view folder, std::string_view subfolder, std::string_view name);
/// For "a/b.tar.gz" these give "a", "b.tar.gz", "b.tar" and ".gz".
std::string FolderOf(std::string_view path);
std::string FileNameOf(std::string_view path);
std::string StemOf(std::string_view path);
std::string ExtensionOf(std::string_view path);
/// Whether a name from outside can only mean an entry of the folder it is joined to.
bool IsPlainFileName(std::string_view name);
/// Whether a path is plain file names separated by slashes, and so stays below the folder it is joined to.
bool IsPlainRelativePath(std::string_view path);

/// Where the app keeps what it stores: "tavrik" in the user's XDG data folder, unless another was set.
std::string DataFolder();
void SetDataFolder(const std::string& path);
std::string ExecutableFolder();
/// A new, empty folder that only this user can read. The caller removes it.
std::string CreateTemporaryFolder();

}  // namespace tavrik
