/*
 * Builds the addresses that the app calls or opens by adding fixed paths to one of two roots.
 * RootURL leads to the named server, or to LocalServerHost if none is named; BrowserRootURL
 * prefers the address given to SetLocalServerURL. Both end in a slash, so the paths added to them
 * start without one. Addresses are put together afresh in each call, so a root that changes shows
 * in the next one.
 */
#include "core/config/web_constants.h"

#include "core/config/app_config.h"
#include "core/config/launch_options.h"
#include "core/diagnostics/logging.h"

namespace tavrik::WebConstants {
namespace {

/// Bundles are the same everywhere, so one folder serves every platform.
constexpr const char* BundlePlatformName = "Linux";

// Empty until SetLocalServerURL is called; BrowserRootURL then falls back on RootURL.
std::string localServerURL;

std::string WithClosingSlash(const std::string& url) {
    // An empty url would become a bare "/", so both roots deal with that case before they call
    // this.
    return url.ends_with('/') ? url : url + '/';
}

const std::string& NamedServer() {
    // The command line's server wins over the configured ones. An empty result means that neither
    // names a server, which is how UsesLocalServer knows.
    if (const std::string& given = LaunchOptions::Current().serverUrl; !given.empty()) {
        return given;
    }
    const AppConfig& config = AppConfig::Instance();
    return config.IsProduction() ? config.productionServerURL : config.stagingServerURL;
}

std::string CustomOrUsual(const std::string& custom, const char* warning, const char* usualPath) {
    // Production ignores a custom address. Elsewhere it is returned as written, without the root
    // or usualPath, so it has to be a whole address.
    if (AppConfig::Instance().IsProduction() || custom.empty()) {
        return RootURL() + usualPath;
    }
    Logging::Log(warning + custom, LogLevel::Warning);
    return custom;
}

}  // namespace

bool UsesLocalServer() {
    return NamedServer().empty();
}

void SetLocalServerURL(std::string url) {
    localServerURL = std::move(url);
}

std::string RootURL() {
    return WithClosingSlash(UsesLocalServer() ? std::string("http://") + LocalServerHost : NamedServer());
}

std::string BrowserRootURL() {
    return localServerURL.empty() ? RootURL() : WithClosingSlash(localServerURL);
}

std::string SERVERLESS_URL() {
    return CustomOrUsual(AppConfig::Instance().customBackendServerlessURL, "Using custom backend URL: ", "graphql");
}

std::string SERVERLESS_REST_URL() {
    return CustomOrUsual(AppConfig::Instance().customBackendServerlessRestURL,
                         "Using custom backend REST URL: ", "express/");
}

std::string ECONOMY_URL() {
    // This has no closing slash, because InGameAdsView, which goes below it, begins with one.
    return RootURL() + "economy/v1";
}

std::string ImageHandlerURL() {
    return RootURL();
}

std::string VoplaGamesURL() {
    return BrowserRootURL() + "games/";
}

std::string CDN_ROOT_URL() {
    return RootURL();
}

std::string ASSETBUNDLES_URL() {
    return CDN_ROOT_URL() + "asset-bundles/" + BundlePlatformName + '/';
}

std::string GAMES_URL() {
    return CDN_ROOT_URL() + GameCoverDirectory;
}

std::string DRAFTS_URL() {
    return CDN_ROOT_URL() + "uploads/games-drafts/";
}

std::string TEMPLATES_URL() {
    return CDN_ROOT_URL() + "uploads/games-templates/v2/";
}

std::string GAME_ITEMS_URL() {
    return CDN_ROOT_URL() + GAME_ITEMS_URL_RESIZE;
}

std::string GetItemTextureUrl(std::string_view slug) {
    // The slug "crate" gives the root followed by "game-item/crate.png".
    return GAME_ITEMS_URL().append(slug) + ".png";
}

std::string TavrikWebsiteURL() {
    return BrowserRootURL();
}

std::string TavrikWebsiteEngineExporterSectionURL() {
    return TavrikWebsiteURL() + "game-exporter";
}

std::string TavrikWebsiteDesktopSectionURL() {
    return TavrikWebsiteURL() + "#desktop-studio";
}

std::string TavrikStudioWebsite() {
    return TavrikWebsiteURL() + "tavrik-studio";
}

std::string TermsOfServiceURL() {
    return TavrikWebsiteURL() + "terms-of-service/";
}

std::string PrivacyPolicyURL() {
    return TavrikWebsiteURL() + "privacy-policy/";
}

std::string CommunityChatURL() {
    return TavrikWebsiteURL() + "community/";
}

std::string CommunityGuidelinesURL() {
    return TavrikWebsiteURL() + "community-guidelines/";
}

std::string FaqUrl() {
    return TavrikWebsiteURL() + "economy-faq/";
}

std::string IPPolicyURL() {
    return TavrikWebsiteURL() + "ip-policy-takedown-requests";
}

std::string ThirdPartyNoticeURL() {
    return TavrikWebsiteURL() + "third-party-notices";
}

std::string SupportURL() {
    // The support pages hang off the same root as the website, so ContactUsURL follows it too.
    return BrowserRootURL();
}

std::string ContactUsURL() {
    return SupportURL() + "hc/en-gb/requests/new";
}

std::string TavrikSupportEmail() {
    return AppConfig::Instance().supportEmail;
}

std::string TavrikEmail() {
    return "mailto:" + TavrikSupportEmail() + "?subject:&body:";
}

std::optional<std::string> UrlMappings(std::string_view title) {
    // Titles must match exactly, letter case included. Two of them lead to the privacy policy, and
    // one that is unknown gives nullopt rather than a default page.
    if (title == TermsOfService) {
        return TermsOfServiceURL();
    }
    if (title == PrivacyPolicy || title == CollectionAndUseOfPersonalInformation) {
        return PrivacyPolicyURL();
    }
    return std::nullopt;
}

}  // namespace tavrik::WebConstants
