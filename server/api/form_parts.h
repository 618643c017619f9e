#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "server/http/message.h"

namespace tavrik::server {

/// A form's file, whether it stayed in memory or went to a temporary file, read without holding it whole.
class FormPart {
public:
    FormPart(const Request& request, const std::string& name);

    bool IsEmpty() const { return Size() == 0; }
    int64_t Size() const;
    /// At most `count` bytes from the start.
    std::string ReadStart(size_t count) const;
    /// Gives the bytes on in pieces.
    void ForEachPiece(const std::function<void(std::string_view)>& take) const;
    /// The SHA-256 of the bytes, raw.
    std::string Digest() const;
    /// Puts the bytes at `path`, whole and flushed, as another name of the temporary file when there is one, and
    /// makes the name durable. A file already there is taken to hold the same bytes and left as it is: gives whether
    /// the name is new. `FolderFlush::IfNew` leaves the folder to the caller for a name that was there, as one flush
    /// serves all of those that a caller places in one folder.
    enum class FolderFlush { Always, IfNew };
    bool PlaceAt(const std::string& path, FolderFlush flush = FolderFlush::Always) const;

    /// Fails with an IoError unless the bytes unpack, within `maxBytes`, to a JSON object.
    void CheckGzippedJsonObject(std::string_view source, size_t maxBytes) const;

private:
    void CopyInPieces(const std::string& path) const;

    const std::string* bytes = nullptr;
    const FormFile* file = nullptr;
};

}  // namespace tavrik::server
