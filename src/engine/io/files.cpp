/*
 * Wraps POSIX calls and std::filesystem, turning their error codes into exceptions that name the
 * path. Bytes are read and written through OpenFile, which leaves errno for CheckSystemCall to
 * read; CheckFileResult does the same job for a std::error_code. The functions that write or move
 * a file create its folder first. The only shared state is the chosen data folder, guarded by
 * dataFolderMutex.
 */
#include "engine/io/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/io/hash.h"
#include "engine/io/text.h"

namespace tavrik {
namespace {

namespace fs = std::filesystem;

void CheckFileResult(std::error_code error, const std::string& path) {
    if (error) {
        throw IoError(path, error.message());
    }
}

// Reads errno, so no other call that might change it may come between the failing call and this
// one.
void CheckSystemCall(bool succeeded, const std::string& path) {
    if (!succeeded) {
        ThrowSystemError(path, errno);
    }
}

// Owns a descriptor and closes it at the end of its scope. It cannot be copied, since a second
// owner would close the same number again, which may belong to another file by then. Failing to
// open does not throw: the caller asks IsOpen while errno still holds the reason.
class OpenFile {
public:
    OpenFile(const std::string& path, int flags, mode_t mode = 0666)
        : descriptor(open(path.c_str(), flags | O_CLOEXEC, mode)) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (IsOpen()) {
            close(descriptor);
        }
    }

    bool IsOpen() const { return descriptor >= 0; }
    bool Flush() const { return fsync(descriptor) == 0; }

    bool Write(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t count = write(descriptor, bytes.data(), bytes.size());
            if (count < 0 && errno != EINTR) {
                return false;
            }
            // A write may take only some of the bytes, so the rest goes round again. An
            // interrupted call returns -1, which counts as 0 here and repeats the same bytes.
            bytes.remove_prefix(std::max<ssize_t>(count, 0));
        }
        return true;
    }

    bool ReadInto(std::string& bytes) const {
        // Room for the whole file at once: a savegame of some megabytes grew its text a dozen times, each time into
        // fresh memory.
        struct stat status{};
        // The size is only a hint for reserving memory. Reading goes on until read returns 0, so a
        // file that grows meanwhile, or reports no size as those in /proc do, is still read to its
        // end.
        if (fstat(descriptor, &status) == 0 && status.st_size > 0) {
            bytes.reserve(bytes.size() + static_cast<std::size_t>(status.st_size));
        }
        char buffer[65536];
        while (const ssize_t count = read(descriptor, buffer, sizeof buffer)) {
            if (count < 0 && errno != EINTR) {
                return false;
            }
            bytes.append(buffer, std::max<ssize_t>(count, 0));
        }
        return true;
    }

private:
    int descriptor;
};

struct stat StatusOfFile(const std::string& path) {
    struct stat status{};
    CheckSystemCall(stat(path.c_str(), &status) == 0, path);
    return status;
}

template <class Iterator>
std::vector<std::string> ListEntries(const std::string& folder, fs::file_type type) {
    std::vector<std::string> paths;
    if (!FolderExists(folder)) {
        return paths;
    }
    std::error_code error;
    for (Iterator entry(folder, error); !error && entry != Iterator(); entry.increment(error)) {
        // Kept apart from the loop's error, so an entry that is deleted during the listing is
        // skipped and does not end it.
        std::error_code vanished;
        if (entry->status(vanished).type() == type) {
            paths.push_back(entry->path());
        }
    }
    // A failed step ends the loop just as the last entry does; only this check tells the two
    // apart.
    CheckFileResult(error, folder);
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string DefaultDataFolder() {
    // A relative path in the variable is ignored, as the XDG specification asks.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return JoinPath(xdg, "tavrik");
    }
    const char* home = std::getenv("HOME");
    return JoinPath(home ? home : ".", ".local/share/tavrik");
}

std::mutex dataFolderMutex;
constinit std::optional<std::string> chosenDataFolder;

}  // namespace

std::string ReadFile(const std::string& path) {
    auto bytes = ReadFileIfExists(path);
    if (!bytes) {
        throw IoError(path, "No such file");
    }
    return std::move(*bytes);
}

std::optional<std::string> ReadFileIfExists(const std::string& path) {
    const OpenFile file(path, O_RDONLY);
    // Only a missing file, or a parent that is no folder, counts as absent; a refused permission,
    // for one, throws below. errno means something only when opening failed, hence the order of
    // the tests.
    if (!file.IsOpen() && (errno == ENOENT || errno == ENOTDIR)) {
        return std::nullopt;
    }
    std::string bytes;
    CheckSystemCall(file.IsOpen() && file.ReadInto(bytes), path);
    return bytes;
}

// Writes a temporary file beside the target, flushes it, then renames it over the target. It
// shares the folder because rename cannot cross file systems, and it is flushed first so that the
// name never leads to bytes not yet on the disk. The target becomes a new file: its earlier
// permissions are not kept, and a symbolic link there is replaced, not followed.
void WriteFile(const std::string& path, std::string_view bytes, FileAccess access) {
    const std::string folder = FolderOf(path).empty() ? "." : FolderOf(path);
    CreateFolder(folder);
    const std::string temporary = JoinPath(folder, "." + ToHex(RandomBytes(8)) + ".tmp");
    // The permissions are set on creation, so private bytes are at no moment readable by others.
    // O_EXCL refuses a name already in use.
    const OpenFile file(temporary, O_WRONLY | O_CREAT | O_EXCL, access == FileAccess::OwnerOnly ? 0600 : 0666);
    if (!file.IsOpen() || !file.Write(bytes) || !file.Flush() || rename(temporary.c_str(), path.c_str()) != 0) {
        // Saved at once, because unlink may overwrite errno.
        const int error = errno;
        unlink(temporary.c_str());
        ThrowSystemError(path, error);
    }
    FlushFolder(folder);
}

void FlushFolder(const std::string& folder) {
    OpenFile(folder, O_RDONLY | O_DIRECTORY).Flush();
}

// When 40 bytes replace 100, the last 60 old ones stay in the file until truncate cuts them off.
void WriteDispensableFile(const std::string& path, std::string_view bytes) {
    CreateFolder(FolderOf(path));
    const OpenFile file(path, O_WRONLY | O_CREAT);
    // Cutting to the new length afterwards, rather than to nothing first, keeps file systems from flushing.
    CheckSystemCall(file.IsOpen() && file.Write(bytes) && truncate(path.c_str(), std::ssize(bytes)) == 0, path);
}

void AppendToFile(const std::string& path, std::string_view bytes) {
    CreateFolder(FolderOf(path));
    const OpenFile file(path, O_WRONLY | O_CREAT | O_APPEND);
    CheckSystemCall(file.IsOpen() && file.Write(bytes), path);
}

bool FileExists(const std::string& path) {
    std::error_code missing;
    return fs::is_regular_file(path, missing);
}

bool FolderExists(const std::string& path) {
    std::error_code missing;
    return fs::is_directory(path, missing);
}

std::int64_t FileSize(const std::string& path) {
    return StatusOfFile(path).st_size;
}

DateTime FileWriteTime(const std::string& path) {
    const timespec time = StatusOfFile(path).st_mtim;
    return {time.tv_sec * 1'000'000 + time.tv_nsec / 1000};
}

void SetFileWriteTime(const std::string& path, DateTime time) {
    // Rounded down, so the nanoseconds stay within 0 to 999'999'999 as utimensat demands: -1
    // microsecond becomes second -1 and 999'999'000 nanoseconds. UTIME_OMIT leaves the access time
    // alone.
    const std::int64_t seconds = time.UnixSeconds();
    const timespec times[] = {
        {0, UTIME_OMIT},
        {static_cast<time_t>(seconds), static_cast<long>((time.microseconds - seconds * 1'000'000) * 1000)}};
    CheckSystemCall(utimensat(AT_FDCWD, path.c_str(), times, 0) == 0, path);
}

void CreateFolder(const std::string& path) {
    // FolderOf gives an empty string for a bare file name, which callers pass straight on.
    if (!path.empty()) {
        std::error_code error;
        fs::create_directories(path, error);
        CheckFileResult(error, path);
    }
}

void MoveFile(const std::string& from, const std::string& to) {
    CreateFolder(FolderOf(to));
    // Works within one file system only; a move to another one throws.
    CheckSystemCall(rename(from.c_str(), to.c_str()) == 0, from);
}

bool RemoveFile(const std::string& path) {
    const bool removed = unlink(path.c_str()) == 0;
    CheckSystemCall(removed || errno == ENOENT || errno == ENOTDIR, path);
    return removed;
}

bool RemoveFolder(const std::string& path) {
    if (!FolderExists(path)) {
        return false;
    }
    std::error_code error;
    fs::remove_all(path, error);
    CheckFileResult(error, path);
    return true;
}

std::vector<std::string> ListFiles(const std::string& folder, Listing listing) {
    return listing == Listing::Direct ? ListEntries<fs::directory_iterator>(folder, fs::file_type::regular)
                                      : ListEntries<fs::recursive_directory_iterator>(folder, fs::file_type::regular);
}

std::vector<std::string> ListFolders(const std::string& folder) {
    return ListEntries<fs::directory_iterator>(folder, fs::file_type::directory);
}

// An empty folder returns the name unchanged, so a relative path does not turn absolute. The root
// works too: "/" is trimmed to nothing and gets its slash back, giving "/a".
std::string JoinPath(std::string_view folder, std::string_view name) {
    if (folder.empty()) {
        return std::string(name);
    }
    return TrimEnd(folder, "/") + "/" + TrimStart(name, "/");
}

std::string JoinPath(std::string_view folder, std::string_view subfolder, std::string_view name) {
    return JoinPath(JoinPath(folder, subfolder), name);
}

std::string FolderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    // For "/a" the slash is at 0, and the minimum of 1 keeps "/" as the folder.
    return slash == path.npos ? "" : std::string(path.substr(0, std::max<std::size_t>(slash, 1)));
}

std::string FileNameOf(std::string_view path) {
    // Without a slash, npos + 1 wraps round to 0 and the whole path is the name.
    return std::string(path.substr(path.rfind('/') + 1));
}

std::string StemOf(std::string_view path) {
    const std::string name = FileNameOf(path);
    return name.substr(0, name.rfind('.'));
}

std::string ExtensionOf(std::string_view path) {
    // Whatever the stem leaves over, so the two always add up to the file name: ".profile" has an
    // empty stem, "README" an empty extension.
    return FileNameOf(path).substr(StemOf(path).size());
}

bool IsPlainFileName(std::string_view name) {
    // Compared as unsigned, or the bytes of UTF-8 letters would be negative and count as control
    // characters.
    const auto isForbidden = [](unsigned char letter) { return letter < ' ' || letter == '/' || letter == '\\'; };
    return !name.empty() && name.size() <= NAME_MAX && name != "." && name != ".." &&
           std::none_of(name.begin(), name.end(), isForbidden);
}

bool IsPlainRelativePath(std::string_view path) {
    return std::ranges::all_of(Split(path, "/"), IsPlainFileName);
}

std::string DataFolder() {
    const std::lock_guard lock(dataFolderMutex);
    return chosenDataFolder ? *chosenDataFolder : DefaultDataFolder();
}

void SetDataFolder(const std::string& path) {
    const std::lock_guard lock(dataFolderMutex);
    // Made absolute once, so a later change of the working directory does not move the data.
    chosenDataFolder = TrimEnd(fs::absolute(path).lexically_normal().string(), "/");
}

std::string ExecutableFolder() {
#ifdef __EMSCRIPTEN__
    // The page's data is laid out as the folders beside the desktop's program.
    return "/tavrik/bin";
#else
    return fs::read_symlink("/proc/self/exe").parent_path();
#endif
}

void ThrowSystemError(std::string_view path, int error) {
    const std::string problem = std::generic_category().message(error);
    if (error == ENOSPC || error == EDQUOT) {
        throw OutOfSpaceError(path, problem);
    }
    throw IoError(path, problem);
}

std::string CreateTemporaryFolder() {
    std::string path = fs::temp_directory_path() / "tavrik-XXXXXX";
    // mkdtemp replaces the six X within the string itself, so afterwards path holds the real name.
    CheckSystemCall(mkdtemp(path.data()) != nullptr, path);
    return path;
}

}  // namespace tavrik
