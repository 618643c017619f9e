/*
 * Checks typed usernames and builds the forms they are stored and found by, with ICU for Unicode.
 * NormaliseUsername is the strict path: it refuses bad input and returns all three forms.
 * FoldUsername is the lenient one, dropping hidden characters where the other refuses them. Both
 * bring text to NFKC first and ask IsHidden about each character. An ICU failure is thrown as a
 * runtime_error, apart from the Refusal a bad name gets.
 */
#include "server/records/usernames.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

#include <memory>
#include <stdexcept>

#include "engine/io/text.h"
#include "server/http/arguments.h"
#include "server/http/message.h"

namespace tavrik::server {
namespace {

constexpr size_t ShortestUsername = 3;
constexpr size_t LongestUsername = 32;

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string bytes;
    text.toUTF8String(bytes);
    return bytes;
}

icu::UnicodeString NormalForm(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    // ICU owns this shared instance, so it must not be deleted. On failure it is not touched, and
    // the one status check below covers both calls.
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    icu::UnicodeString normal =
        U_SUCCESS(status) ? nfkc->normalize(icu::UnicodeString::fromUTF8(text), status) : icu::UnicodeString();
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("Cannot normalise a username: ") + u_errorName(status));
    }
    return normal;
}

// Reading only, the checker may serve every thread at once.
const USpoofChecker& Confusables() {
    // Opened on first use, by one thread while others wait. If opening throws, the next call tries
    // again.
    static const std::unique_ptr<USpoofChecker, void (*)(USpoofChecker*)> checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        USpoofChecker* opened = uspoof_open(&status);
        if (U_FAILURE(status)) {
            throw std::runtime_error(std::string("Cannot tell look-alike letters: ") + u_errorName(status));
        }
        return std::unique_ptr<USpoofChecker, void (*)(USpoofChecker*)>(opened, uspoof_close);
    }();
    return *checker;
}

icu::UnicodeString Skeleton(const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString skeleton;
    uspoof_getSkeletonUnicodeString(&Confusables(), 0, text, skeleton, &status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("Cannot fold a username: ") + u_errorName(status));
    }
    return skeleton;
}

// Invisible characters, those that steer the text, and those that have no meaning yet.
bool IsHidden(UChar32 character) {
    switch (u_charType(character)) {
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
        case U_SURROGATE:
        case U_PRIVATE_USE_CHAR:
        case U_UNASSIGNED:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR:
            return true;
        default:
            // The plain space is the one white space allowed inside a name.
            return u_hasBinaryProperty(character, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
                   (character != ' ' && u_isUWhiteSpace(character));
    }
}

}  // namespace

Username NormaliseUsername(std::string_view given) {
    const std::string text(given);
    // The normal form may be longer or shorter; only one that is far too long is refused before it is made.
    CheckLength(text, "username", 0, std::string::npos);
    // Up to 128 characters go on, since "e" and a combining accent are two characters that NFKC
    // joins into one.
    if (static_cast<size_t>(CharacterCount(text)) > LongestUsername * 4) {
        CheckLength(text, "username", ShortestUsername, LongestUsername);
    }
    // Trimmed after normalising, because NFKC turns a no-break space into a plain one.
    const std::string name = Trim(ToUtf8(NormalForm(given)), " ");
    const icu::UnicodeString normal = icu::UnicodeString::fromUTF8(name);
    for (int32_t index = 0; index < normal.length(); index = normal.moveIndex32(index, 1)) {
        if (IsHidden(normal.char32At(index))) {
            throw Refusal(Status::Unprocessable, "A username cannot hold invisible or control characters.");
        }
    }
    // Tested before the length, so that "   " is called blank rather than too short.
    if (name.empty()) {
        throw Refusal(Status::Unprocessable, "A username cannot be blank.");
    }
    CheckLength(name, "username", ShortestUsername, LongestUsername);
    return {name, ToLower(name), FoldUsername(name)};
}

std::string FoldUsername(std::string_view name) {
    icu::UnicodeString seen;
    const icu::UnicodeString normal = NormalForm(Trim(name));
    // Steps by code point. Stepping by UTF-16 unit would append a character made of two units
    // twice.
    for (int32_t index = 0; index < normal.length(); index = normal.moveIndex32(index, 1)) {
        if (!IsHidden(normal.char32At(index))) {
            seen.append(normal.char32At(index));
        }
    }
    // Look-alikes are mapped before and after the case is folded, so that "I", "l" and "1" meet, as do "A" and "a".
    return ToUtf8(Skeleton(Skeleton(seen).foldCase()));
}

}  // namespace tavrik::server
