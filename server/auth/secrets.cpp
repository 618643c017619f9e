/*
 * Makes the random secrets, ids, digests and password hashes that signing in relies on. A fast
 * SHA-256 digest is enough for a secret of 256 random bits, which nobody can find by trial, while
 * a password that people choose needs the slow Argon2id.
 */
#include "server/auth/secrets.h"

#include <sodium.h>

#include <stdexcept>

#include "engine/io/base64.h"
#include "engine/io/guid.h"
#include "engine/io/hash.h"

namespace tavrik::server {
namespace {

const unsigned char* BytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

void StartSodium() {
    // The static makes sodium_init run once, even with several threads. It returns 1 if the
    // library was already initialised, hence the test for >= 0.
    static const bool isReady = sodium_init() >= 0;
    if (!isReady) {
        throw std::runtime_error("The system has no secure source of random numbers.");
    }
}

}  // namespace

std::string NewSecret() {
    return ToHex(RandomBytes(32));
}

std::string NewId() {
    return Guid::New().ToText();
}

// SHA-256 gives 64 hexadecimal digits; the first 32 are the 128 bits that a UUID holds.
std::string IdForName(std::string_view name) {
    return Guid::Parse(ToHex(Sha256(name)).substr(0, 32)).value().ToText();
}

std::string Digest(std::string_view bytes) {
    return ToBase64Url(Sha256(bytes));
}

// The multi-part calls take a key of any length, whereas libsodium's single call expects exactly
// 32 bytes.
std::string Mac(std::string_view key, std::string_view bytes) {
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, BytesOf(key), key.size());
    crypto_auth_hmacsha256_update(&state, BytesOf(bytes), bytes.size());
    std::string mac(crypto_auth_hmacsha256_BYTES, '\0');
    crypto_auth_hmacsha256_final(&state, reinterpret_cast<unsigned char*>(mac.data()));
    return mac;
}

std::string HashPassword(const std::string& password) {
    StartSodium();
    char hash[crypto_pwhash_argon2id_STRBYTES];
    if (crypto_pwhash_argon2id_str(hash, password.data(), password.size(), crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE,
                                   crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE) != 0) {
        throw std::runtime_error("Not enough memory to hash a password.");
    }
    // The text is null-terminated and holds the salt and the cost settings beside the hash, so it
    // is all that has to be stored.
    return hash;
}

// The cost settings are read from the stored hash, so hashes made earlier still verify after the
// limits in HashPassword change.
bool VerifyPassword(const std::string& hash, const std::string& password) {
    StartSodium();
    return crypto_pwhash_argon2id_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace tavrik::server
