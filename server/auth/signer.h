#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrik::server {

enum class TokenKind {
    Id,      ///< Goes with every request.
    Custom,  ///< Signs a player account in.
};

/// Issues and checks JSON Web Tokens (HS256) with the installation's secret. Times are Unix milliseconds.
class Signer {
public:
    static constexpr int TokenLifetimeSeconds = 3600;

    explicit Signer(std::string secret) : secret(std::move(secret)) {}

    std::string Issue(const std::string& userId, TokenKind kind, int64_t now) const;
    /// Refuses a token that is forged, of another kind, or expired at `now`.
    std::string UserOf(std::string_view token, TokenKind kind, int64_t now) const;

    /// 32 hexadecimal digits that stay the same for the same record and bytes, and that nobody else can work out.
    std::string FileTag(const std::string& recordId, std::string_view bytes) const;

private:
    std::string SignatureOf(std::string_view headerAndClaims) const;

    std::string secret;
};

}  // namespace tavrik::server
