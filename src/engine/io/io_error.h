#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tavrik {

/// A file could not be read or written, or data is not what it should be. The message starts with where it came from.
class IoError : public std::runtime_error {
public:
    IoError(std::string_view source, std::string_view problem)
        : std::runtime_error(std::string(source) + ": " + std::string(problem)) {}
};

/// The disk, or the user's share of it, is full.
class OutOfSpaceError : public IoError {
public:
    using IoError::IoError;
};

/// Throws the error that `errno` stands for, after a call on the path failed.
[[noreturn]] void ThrowSystemError(std::string_view path, int error);

}  // namespace tavrik
