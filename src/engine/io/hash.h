#pragma once

#include <string>
#include <string_view>

namespace tavrik {

/// The 32 raw bytes of the digest.
std::string Sha256(std::string_view bytes);
/// The 20 raw bytes of the older digest, which the socket handshake still names; never for secrets.
std::string Sha1(std::string_view bytes);
/// From the system's secure source.
std::string RandomBytes(std::size_t count);
/// Two lower-case digits to a byte.
std::string ToHex(std::string_view bytes);
/// Takes no longer or shorter for where the two differ.
bool SecretsEqual(std::string_view a, std::string_view b);

}  // namespace tavrik
