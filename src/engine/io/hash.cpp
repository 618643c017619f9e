/*
 * Computes digests, draws random bytes, writes bytes as hexadecimal and compares secrets. Digests
 * and random bytes come back raw, in strings that may hold zero bytes, and `ToHex` makes such a
 * string readable. All but SHA-1 and the hexadecimal text rest on libsodium, which is started by
 * the first call for random bytes.
 */
#include "engine/io/hash.h"

#include <sodium.h>

#include <cstdint>
#include <stdexcept>

namespace tavrik {

std::string Sha256(std::string_view bytes) {
    std::string digest(crypto_hash_sha256_BYTES, '\0');
    crypto_hash_sha256(reinterpret_cast<unsigned char*>(digest.data()),
                       reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return digest;
}

std::string Sha1(std::string_view bytes) {
    uint32_t state[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    std::string message(bytes);
    const uint64_t bitLength = static_cast<uint64_t>(bytes.size()) * 8;
    message += '\x80';
    // Leaves 8 bytes of the last block for the length. A message of 3 bytes fills one block of 64;
    // one of 56 is already 57 with its marker, so it runs on to 120 and takes two.
    while (message.size() % 64 != 56) {
        message += '\0';
    }
    for (int shift = 56; shift >= 0; shift -= 8) {
        message += static_cast<char>((bitLength >> shift) & 0xff);
    }
    // `by` must be 1 to 31, as a shift by 32 is undefined.
    const auto rotate = [](uint32_t value, int by) { return (value << by) | (value >> (32 - by)); };
    for (std::size_t block = 0; block < message.size(); block += 64) {
        uint32_t words[80];
        for (int index = 0; index < 16; ++index) {
            const auto* at = reinterpret_cast<const unsigned char*>(message.data() + block + index * 4);
            // Words are big-endian whatever the machine's order, as are the length above and the
            // digest below.
            words[index] = (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | at[3];
        }
        for (int index = 16; index < 80; ++index) {
            words[index] = rotate(words[index - 3] ^ words[index - 8] ^ words[index - 14] ^ words[index - 16], 1);
        }
        uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
        for (int index = 0; index < 80; ++index) {
            uint32_t mixed = 0;
            uint32_t constant = 0;
            if (index < 20) {
                mixed = (b & c) | (~b & d);
                constant = 0x5A827999;
            } else if (index < 40) {
                mixed = b ^ c ^ d;
                constant = 0x6ED9EBA1;
            } else if (index < 60) {
                mixed = (b & c) | (b & d) | (c & d);
                constant = 0x8F1BBCDC;
            } else {
                mixed = b ^ c ^ d;
                constant = 0xCA62C1D6;
            }
            const uint32_t next = rotate(a, 5) + mixed + e + constant + words[index];
            e = d;
            d = c;
            c = rotate(b, 30);
            b = a;
            a = next;
        }
        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
        state[4] += e;
    }
    std::string digest;
    for (const uint32_t word : state) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            digest += static_cast<char>((word >> shift) & 0xff);
        }
    }
    return digest;
}

std::string RandomBytes(std::size_t count) {
    // Started once, even when threads race here. A result of 1 means that it was already started,
    // so only a negative one is a failure, and then every call throws.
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
    // Unsigned, as a negative byte would index outside the digits; 0xaf gives 10 and 15, so "af".
    for (const unsigned char byte : bytes) {
        text += {Digits[byte / 16], Digits[byte % 16]};
    }
    return text;
}

bool SecretsEqual(std::string_view a, std::string_view b) {
    // Differing lengths return at once, so the length itself is not hidden. Empty views skip the
    // call, as their pointers may be null.
    return a.size() == b.size() && (a.empty() || sodium_memcmp(a.data(), b.data(), a.size()) == 0);
}

}  // namespace tavrik
