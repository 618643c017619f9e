/*
 * Turns a link's text into a link object or into the value the link carries. The two Get functions
 * reduce a whole URL to a bare value such as "game/chess", and Parse makes a GameDeepLink of it.
 * Copy links take another path: Create builds them from query parameters, and Parse does not yield
 * them.
 */
#include "ui/menu/links/deep_links.h"

#include <regex>
#include <set>

#include "core/diagnostics/logging.h"
#include "engine/io/text.h"

namespace tavrik {

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

// The split reads the member, not the moved-from argument, so rawValue has to stay declared before
// parsedDeepLink.
ATavrikDeepLink::ATavrikDeepLink(std::string value)
    : rawValue(std::move(value)), parsedDeepLink(Split(rawValue, "/", EmptyPieces::Keep)) {}

GameDeepLink::GameDeepLink(std::string value) : ATavrikDeepLink(std::move(value)) {
    // "game/chess" gives "chess", while "game" and "game//chess" both give an empty slug, as empty
    // parts are kept.
    GameSlug = parsedDeepLink.size() > 1 ? parsedDeepLink[1] : "";
    if (GameSlug.empty()) {
        Logging::LogCrashReportException(
            "Error while trying to parse game deeplink: Game slug is null or empty. Deeplink value: " + rawValue);
    }
}

std::shared_ptr<ITavrikDeepLink> CopyGameDeepLink::Create(const std::string&,
                                                          const std::map<std::string, std::string>& parameters) {
    auto link = std::make_shared<CopyGameDeepLink>();
    // Throws std::out_of_range when the parameter is absent, so the caller has to check for it
    // first.
    link->GameSlug = parameters.at(DeepLinkParameter);
    return link;
}

void CopyGameDeepLink::MarkExecuted() {
    // The flag is set before the event is raised, so a handler that calls back in does not raise
    // it again.
    if (!std::exchange(WasExecuted, true)) {
        OnExecute();
    }
}

std::optional<std::string> DeepLinkParser::GetValueFromAttributionLink(std::string url) {
    // An escaped "&" or "=" is left as it is, and so cannot cut a value in two.
    ReplaceAll(url, "%2F", "/");
    ReplaceAll(url, "%3A", ":");
    static const std::regex pair("([^?=&]+)(=([^&]*))?");
    std::set<std::string> keys;
    std::optional<std::string> value;
    for (auto match = std::sregex_iterator(url.begin(), url.end(), pair); match != std::sregex_iterator(); ++match) {
        const std::string key = (*match)[1].str();
        if (!keys.insert(key).second) {
            return std::nullopt;
        }
        if (key == AttributionDeepLinkValueUrlParameterName) {
            value = (*match)[3].str();
        }
    }
    return value;
}

std::string DeepLinkParser::GetValueFromLegacyDeepLink(std::string url) {
    ReplaceAll(url, "tavrik://", "");
    return url;
}

std::shared_ptr<ITavrikDeepLink> DeepLinkParser::Parse(const std::string& value) {
    Logging::Log("Parsing deeplink value: " + value, LogLevel::Verbose);
    const std::vector<std::string> parts = Split(value, "/", EmptyPieces::Keep);
    // The whole first part must match, so "games/chess" gives no link.
    if (!parts.empty() && parts[0] == GameDeepLink::GameDeepLinkScheme) {
        return std::make_shared<GameDeepLink>(value);
    }
    return nullptr;
}

std::string_view DeepLinkTypeName(const ITavrikDeepLink& link) {
    switch (link.Type()) {
        case DeepLinkType::Game:
            return "GameDeepLink";
        case DeepLinkType::CopyGame:
            return "CopyGameDeepLink";
        default:
            return "None";
    }
}

}  // namespace tavrik
