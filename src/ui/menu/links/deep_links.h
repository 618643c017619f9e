#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/event.h"

namespace tavrik {

enum class DeepLinkType { None, Game, CopyGame };

/// What a link asks the app to do.
class ITavrikDeepLink {
public:
    virtual ~ITavrikDeepLink() = default;
    virtual const std::string& RawDeeplinkValue() const = 0;
    virtual DeepLinkType Type() const = 0;
};

/// A link given as a value of parts split at "/".
class ATavrikDeepLink : public ITavrikDeepLink {
public:
    explicit ATavrikDeepLink(std::string value);
    const std::string& RawDeeplinkValue() const override { return rawValue; }

protected:
    std::string rawValue;
    std::vector<std::string> parsedDeepLink;  ///< Empty parts kept.
};

/// "game/SLUG": the game's page.
class GameDeepLink : public ATavrikDeepLink {
public:
    static constexpr const char* GameDeepLinkScheme = "game";

    /// An empty slug is reported, and the link kept.
    explicit GameDeepLink(std::string value);
    DeepLinkType Type() const override { return DeepLinkType::Game; }

    std::string GameSlug;
};

/// "?copy-game=SLUG": a copy of the game among the user's drafts.
class CopyGameDeepLink : public ITavrikDeepLink {
public:
    static constexpr const char* DeepLinkParameter = "copy-game";

    static std::shared_ptr<ITavrikDeepLink> Create(const std::string& baseAddress,
                                                   const std::map<std::string, std::string>& parameters);

    const std::string& RawDeeplinkValue() const override { return rawValue; }
    DeepLinkType Type() const override { return DeepLinkType::CopyGame; }
    /// Raises OnExecute the first time only.
    void MarkExecuted();

    std::string GameSlug;  ///< As the query has it, not unescaped.
    bool WasExecuted = false;
    Event<> OnExecute;

private:
    std::string rawValue;
};

namespace DeepLinkParser {

inline constexpr const char* AttributionDeepLinkValueUrlParameterName = "deep_link_value";

/// The attribution link's "deep_link_value"; none without it or with a key twice.
std::optional<std::string> GetValueFromAttributionLink(std::string url);
/// Every "tavrik://" taken out.
std::string GetValueFromLegacyDeepLink(std::string url);
/// A GameDeepLink for a value whose first part is "game"; none otherwise.
std::shared_ptr<ITavrikDeepLink> Parse(const std::string& value);

}  // namespace DeepLinkParser

std::string_view DeepLinkTypeName(const ITavrikDeepLink& link);

}  // namespace tavrik
