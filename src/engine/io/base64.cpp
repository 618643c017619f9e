/*
 * Converts between bytes and Base64 text with libsodium. Writing picks one variant, while reading
 * first brings both alphabets to a single unpadded form.
 */
#include "engine/io/base64.h"

#include <sodium.h>

#include <algorithm>

#include "engine/io/text.h"

namespace tavrik {
namespace {

std::string EncodeBase64(std::string_view bytes, int variant) {
    std::string text(sodium_base64_encoded_len(bytes.size(), variant), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      variant);
    // The encoded length counts a closing null, which the string must not keep. Empty input leaves
    // an empty string.
    text.pop_back();
    return text;
}

}  // namespace

std::string ToBase64(std::string_view bytes) {
    return EncodeBase64(bytes, sodium_base64_VARIANT_ORIGINAL);
}

std::string ToBase64Url(std::string_view bytes) {
    return EncodeBase64(bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
}

std::optional<std::string> FromBase64(std::string_view text) {
    std::string plain = TrimEnd(text, "=\r\n");
    // For example, "-_8=" becomes "+/8", which decodes to the two bytes FB FF.
    std::ranges::replace(plain, '-', '+');
    std::ranges::replace(plain, '_', '/');
    // Decoding never yields more bytes than characters, so this is room enough; it is cut to size
    // below.
    std::string bytes(plain.size(), '\0');
    std::size_t size = 0;
    // Line breaks inside the text are skipped. With no end pointer given, any other stray
    // character makes the call fail.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), plain.data(), plain.size(),
                          "\r\n", &size, nullptr, sodium_base64_VARIANT_ORIGINAL_NO_PADDING) != 0) {
        return std::nullopt;
    }
    bytes.resize(size);
    return bytes;
}

}  // namespace tavrik
