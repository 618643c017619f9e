#include "engine/io/hash.h"

#include <sodium.h>

#include <stdexcept>

namespace tavrik {

std::string Sha256(std::string_view bytes) {
    std::string digest(crypto_hash_sha256_BYTES, '\0');
    crypto_hash_sha256(reinterpret_cast<unsigned char*>(digest.data()),
                       reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return digest;
}

std::string RandomBytes(std::size_t count) {
    static const bool ready = sodium_init() >= 0;
    if (!ready) {
        throw std::runtime_error("The system has no secure source of random numbers");
    }
    std::string bytes(count, '\0');
    randombytes_buf(bytes.data(), count);
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    constexpr std::string_view Digits = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : bytes) {
        text += {Digits[byte / 16], Digits[byte % 16]};
    }
    return text;
}

bool SecretsEqual(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.empty() || sodium_memcmp(a.data(), b.data(), a.size()) == 0);
}

}  // namespace tavrik
