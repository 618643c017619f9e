/*
 * Builds and checks signed tokens of three parts, header, claims and signature, joined by dots.
 * Issue signs the first two parts, and UserOf works out the same signature again before it parses
 * any claim, so both must go through SignatureOf. Callers give times in milliseconds, while the
 * claims hold whole seconds. The secret is the only state, so a token is good until it expires,
 * and another secret would end them all.
 */
#include "server/auth/signer.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "engine/io/base64.h"
#include "engine/io/enum_names.h"
#include "engine/io/hash.h"
#include "engine/io/json.h"
#include "server/auth/secrets.h"
#include "server/http/message.h"

namespace tavrik::server {

std::string Signer::Issue(const std::string& userId, TokenKind kind, int64_t now) const {
    // A now of 1700000000999 gives an iat of 1700000000 and an exp of 1700003600.
    const int64_t seconds = now / 1000;
    const Json claims{
        {"uid", userId}, {"aud", EnumName(kind)}, {"iat", seconds}, {"exp", seconds + TokenLifetimeSeconds}};
    const std::string content = ToBase64Url(R"({"alg":"HS256","typ":"JWT"})") + "." + ToBase64Url(claims.dump());
    return content + "." + SignatureOf(content);
}

std::string Signer::UserOf(std::string_view token, TokenKind kind, int64_t now) const {
    const size_t lastDot = token.rfind('.');
    // Without a dot this is the whole token; the npos test below then refuses it before any
    // signature is compared.
    const std::string_view content = token.substr(0, lastDot);
    // Nothing of a token is read before its signature is known to be ours.
    if (lastDot == std::string_view::npos || !SecretsEqual(token.substr(lastDot + 1), SignatureOf(content))) {
        throw Refusal(Status::Unauthorized, "The token is missing or not valid.");
    }
    // Even a token of ours is read with care: its claims may come from an older version, or from a leaked secret.
    const std::optional<std::string> claimsText = FromBase64(content.substr(content.find('.') + 1));
    const std::optional<Json> claims = claimsText ? TryParseJson(*claimsText) : std::nullopt;
    // Each test guards the next: at() throws for a key that is not there, and get() for a value of
    // another type.
    if (!claims || !claims->is_object() || !claims->contains("uid") || !claims->at("uid").is_string() ||
        claims->at("uid").get<std::string>().empty() || !claims->contains("exp") ||
        !claims->at("exp").is_number_integer()) {
        throw Refusal(Status::Unauthorized, "The token is missing or not valid.");
    }
    // A token without an aud gives null here, which equals no kind's name, so it is refused too.
    if (claims->value("aud", Json()) != EnumName(kind)) {
        throw Refusal(Status::Unauthorized, "The token is of the wrong kind.");
    }
    if (claims->at("exp").get<int64_t>() <= now / 1000) {
        throw Refusal(Status::Unauthorized, "The token has expired.");
    }
    return claims->at("uid");
}

// The inner Mac makes a key for this record alone, so the same bytes in two records get different
// tags.
std::string Signer::FileTag(const std::string& recordId, std::string_view bytes) const {
    return ToHex(Mac(Mac(secret, "files of " + recordId), bytes)).substr(0, 32);
}

std::string Signer::SignatureOf(std::string_view headerAndClaims) const {
    return ToBase64Url(Mac(secret, headerAndClaims));
}

}  // namespace tavrik::server
