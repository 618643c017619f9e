#pragma once

#include <string>
#include <string_view>

namespace tavrik::server {

/// 256 random bits, as hexadecimal digits.
std::string NewSecret();
/// A random UUID.
std::string NewId();
/// An id of that form which is always the same for a name.
std::string IdForName(std::string_view name);

/// SHA-256 in Base64url, which is also the S256 challenge of a PKCE verifier.
std::string Digest(std::string_view bytes);
/// HMAC-SHA-256, as raw bytes.
std::string Mac(std::string_view key, std::string_view bytes);

/// Argon2id. Both take tens of milliseconds on purpose, so call them outside a transaction that writes.
std::string HashPassword(const std::string& password);
bool VerifyPassword(const std::string& hash, const std::string& password);

}  // namespace tavrik::server
